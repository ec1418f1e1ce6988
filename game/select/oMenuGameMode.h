#pragma once
// The game-mode menu: the screen's three controls from keys and gamepad, its highlight,
// and Backspace (or the gamepad's Select or B) back to the title.
#include "engine/core/world.h"
#include "game/shell/oMenu.h"

namespace quabrix {

class oMenuGameMode : public eng::Object<oMenuGameMode, oMenu> {
public:
    static constexpr const char* kName = "oMenuGameMode";
    int key_voltar = 0;   // a back button of the gamepad is held in this frame
    int mundoAtual = 0;   // the page Continue went to

    void setupMenu(eng::World& w) override;
    void menuAction(eng::World& w) override;
    void onStep(eng::World& w) override;
    void onKeyPressed(eng::World& w, eng::Key k) override;
};

} // namespace quabrix
