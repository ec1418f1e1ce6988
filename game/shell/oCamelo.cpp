/*
 * Starts the camel's animation on a random frame from 0 to 19 and renews its row depth on every
 * step.
 */
#include "game/shell/oCamelo.h"

#include "game/shell/shell.h"

namespace quabrix {

void oCamelo::onCreate(eng::World& w) {
    sprite = w.sprite("sCamelo");
    w.random().randomize();
    imageIndex = w.random().range(0, 19);
    imageSpeed = 0.3;
}

void oCamelo::onStep(eng::World&) { scr_profundidade_linha(*this, 0); }

} // namespace quabrix
