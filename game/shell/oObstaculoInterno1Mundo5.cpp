/*
 * Starts the obstacle at a random frame and play direction, then keeps its depth tied to its row.
 */
#include "game/shell/oObstaculoInterno1Mundo5.h"

#include "game/shell/shell.h"

namespace quabrix {

void oObstaculoInterno1Mundo5::onCreate(eng::World& w) {
    sprite = w.sprite("sObstaculoInterno1Mundo5");
    w.random().randomize();
    imageIndex = w.random().range(0, 8);
    animacao = w.random().range(0, 2);
    // A negative speed plays the frames backwards.
    imageSpeed = animacao == 2 ? 0.3 : -0.3;
}

void oObstaculoInterno1Mundo5::onStep(eng::World&) { scr_profundidade_linha(*this, 0); }

} // namespace quabrix
