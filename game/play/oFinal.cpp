/*
 * Gives the marker a one-cell mask and its picture; abrePortao reads its position.
 */
#include "game/play/oFinal.h"

#include "game/play/visual.h"

namespace quabrix {

void oFinal::onCreate(eng::World& w) {
    setMask(0, 0, 52, 52);
    sprite = w.sprite("sFinal");
    usaVisualDoMundo(w, *this);
}

} // namespace quabrix
