/*
 * Sets up the open gate with a mask of one 52-pixel cell.
 */
#include "game/play/oPortaoAberto.h"

#include "game/play/visual.h"

namespace quabrix {

void oPortaoAberto::onCreate(eng::World& w) {
    setMask(0, 0, 52, 52);
    sprite = w.sprite("sPortaoAberto");
    usaVisualDoMundo(w, *this);
}

} // namespace quabrix
