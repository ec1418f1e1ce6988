#pragma once
// SDL key codes in our own key numbering.
#include "engine/input/keys.h"

namespace eng::sdl {

// Key::None for keys the game has no name for. `sdlKeycode` is an SDL_Keycode.
Key keyFromSdl(int sdlKeycode);

// "Enter", "Space", "Left", "A", "7", "F1" ... (case does not matter); Key::None when unknown.
Key keyFromName(const char* name);

} // namespace eng::sdl
