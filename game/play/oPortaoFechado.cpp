/*
 * Sets up the gate as a wall, then gives it its own sprite.
 */
#include "game/play/oPortaoFechado.h"

#include "game/play/visual.h"

namespace quabrix {

void oPortaoFechado::onCreate(eng::World& w) {
    oParede::onCreate(w);
    sprite = w.sprite("sPortaoFechado");
    usaVisualDoMundo(w, *this);
}

} // namespace quabrix
