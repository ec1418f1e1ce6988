#pragma once
#include "engine/core/world.h"

namespace quabrix {

// Play pieces hold one frame per world look; they show their level's world and never animate.
void usaVisualDoMundo(eng::World& w, eng::Instance& self);

} // namespace quabrix
