#pragma once
// The controller of a level-select page: the page picture in the player's language, the
// page's cursor, and Backspace (or the gamepad's Select or B) back to the title.
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "game/shell/gamepad.h"

namespace quabrix {

class oMundo1p1 : public eng::Object<oMundo1p1>, public ControlSetup {
public:
    static constexpr const char* kName = "oMundo1p1";
    int key_voltar = 0;   // the gamepad's back button is held in this frame

    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
    void onKeyPressed(eng::World& w, eng::Key k) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;
};

} // namespace quabrix
