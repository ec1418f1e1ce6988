#pragma once
// Pieces of the input funnel both players use: gamepad inputs become simulated keys.
#include "engine/core/world.h"
#include "engine/input/keys.h"

namespace quabrix {

// While `ativo`, the key is pressed (every frame) and the latch set; once it is not, a
// latched key is released once.
void funilTecla(eng::World& w, bool ativo, eng::Key k, int& trava);
// Whether the on-screen keys are shown, from the save file ("true" means shown).
int carregaTouchControls(eng::World& w);

} // namespace quabrix
