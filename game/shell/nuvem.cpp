/*
 * Draws random sizes and speeds for clouds and reverses their horizontal speed beyond the scene's
 * edges.
 */
#include "game/shell/nuvem.h"

namespace quabrix {

// Dividing by 100.0 keeps the fraction: a draw of 25 gives 0.75.
double sorteiaTamanho(eng::World& w) { return (w.random().range(0, 50) + 50) / 100.0; }

int sorteiaAnda(eng::World& w) {
    int anda = w.random().range(-2, 2);
    return anda == 0 ? 1 : anda;   // no cloud stands still
}

void quicaNasBordas(eng::World& w, eng::Instance& nuvem) {
    if (nuvem.x < 0 || nuvem.x > w.sceneWidth()) nuvem.hspeed = -nuvem.hspeed;
}

} // namespace quabrix
