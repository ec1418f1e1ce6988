/*
 * Starts the water animation at frame 0 with the speed held in velocidadeAgua.
 */
#include "game/shell/oAnimaAgua.h"

namespace quabrix {

void oAnimaAgua::onCreate(eng::World& w) {
    sprite = w.sprite("sAnimaAgua");
    imageIndex = 0;
    imageSpeed = velocidadeAgua;
}

} // namespace quabrix
