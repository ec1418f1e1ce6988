#pragma once
// The gamepad's back buttons on the game-mode screen and the level-select pages.
#include "engine/core/world.h"
#include "engine/input/keys.h"

namespace quabrix::entrada {

// Select or face button 2 (B), read while held.
inline bool voltarSegurado(eng::World& w, int pad) {
    return w.gamepads().held(pad, eng::PadButton::Select) || w.gamepads().held(pad, eng::PadButton::Face2);
}

} // namespace quabrix::entrada
