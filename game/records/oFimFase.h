#pragma once
#include "engine/core/instance.h"
#include "game/shell/gamepad.h"

namespace quabrix {

// The level-complete banner, created by the completion at the centre of the scene. Its
// creation ends play: the pause and the on-screen keys stop, and the end-of-level menu comes.
class oFimFase : public eng::Object<oFimFase>, public ControlSetup {
public:
    static constexpr const char* kName = "oFimFase";
    void onCreate(eng::World& w) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;
};

} // namespace quabrix
