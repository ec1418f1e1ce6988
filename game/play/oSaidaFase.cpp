/*
 * Sets up the exit with a mask of one 52-pixel cell.
 */
#include "game/play/oSaidaFase.h"

#include "game/play/visual.h"

namespace quabrix {

void oSaidaFase::onCreate(eng::World& w) {
    setMask(0, 0, 52, 52);
    sprite = w.sprite("sSaidaFase");
    usaVisualDoMundo(w, *this);
}

} // namespace quabrix
