/*
 * Gives the arrow its picture and starts its animation from frame 0.
 */
#include "game/records/oSeta.h"

#include "engine/core/world.h"

namespace quabrix {

void oSeta::onCreate(eng::World& w) {
    sprite = w.sprite("sSeta");
    imageIndex = 0;
    imageSpeed = 0.3;
}

} // namespace quabrix
