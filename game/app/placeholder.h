#pragma once
// What the window shows when the catalogue holds no scene yet.
#include "engine/core/world.h"

namespace quabrix::app {

void addPlaceholderScene(eng::World& w);

} // namespace quabrix::app
