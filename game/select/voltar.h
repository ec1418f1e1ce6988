#pragma once
// Back to the title from the game-mode screen and the level-select pages: the gamepad's
// Select or B stand in for Backspace, and one press makes one request.
#include "engine/core/world.h"

namespace quabrix {

// Every frame: turns the gamepad's back buttons into Backspace. Only the frame a back
// button goes down presses Backspace, and only the frame the last one comes up releases
// it: a press repeated while held would come back after the press is cleared and ask for
// the title again. `key_voltar` is the caller's flag of this frame. A debug line tells
// every held frame, and every other frame too when `contaSolto` is set.
void simulaVoltar(eng::World& w, int pad, int& key_voltar, bool contaSolto);

// On Backspace pressed: clears it and requests the title.
void pedeTitulo(eng::World& w);

} // namespace quabrix
