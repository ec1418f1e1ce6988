/*
 * Shows the ray sprite from frame 0 at an imageSpeed of 0.2.
 */
#include "game/shell/oRaiosDeSol.h"

namespace quabrix {

void oRaiosDeSol::onCreate(eng::World& w) {
    sprite = w.sprite("sRaiosDeSol");
    imageIndex = 0;
    imageSpeed = 0.2;
}

} // namespace quabrix
