/*
 * Starts each tree on a random frame, playing forwards or backwards, so that neighbours seldom
 * move alike, and renews its row depth on every step.
 */
#include "game/shell/oArvorezinha1.h"

#include "game/shell/shell.h"

namespace quabrix {

void oArvorezinha1::onCreate(eng::World& w) {
    sprite = w.sprite("sArvorezinha1");
    w.random().randomize();
    imageIndex = w.random().range(0, 8);
    animacao = w.random().range(0, 2);
    imageSpeed = animacao == 2 ? 0.3 : -0.3;
}

void oArvorezinha1::onStep(eng::World&) { scr_profundidade_linha(*this, 1); }

} // namespace quabrix
