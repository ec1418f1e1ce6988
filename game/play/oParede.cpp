/*
 * Sets up a solid, one-cell obstacle that other objects test for by type.
 */
#include "game/play/oParede.h"

#include "game/play/visual.h"

namespace quabrix {

void oParede::onCreate(eng::World& w) {
    setMask(0, 0, 52, 52);
    solid = true;
    sprite = w.sprite("sParede");
    usaVisualDoMundo(w, *this);
}

} // namespace quabrix
