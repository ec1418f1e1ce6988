/*
 * Draws a random size, speed and facing once, then leaves the edges to quicaNasBordas.
 */
#include "game/shell/oNuvemMundo5.h"

#include "game/shell/nuvem.h"

namespace quabrix {

void oNuvemMundo5::onCreate(eng::World& w) {
    sprite = w.sprite("sNuvemMundo5");
    imageIndex = 0;
    imageSpeed = 0;
    depth = kProfundidadeNuvem;
    w.random().randomize();
    tamanho = sorteiaTamanho(w);
    anda = sorteiaAnda(w);
    lado = w.random().range(0, 2);
    // Only the x scale changes sign, which mirrors the cloud without turning it upside down.
    imageXScale = lado == 2 ? tamanho : -tamanho;
    imageYScale = tamanho;
    imageAlpha = tamanho;
    hspeed = anda;
}

void oNuvemMundo5::onStep(eng::World& w) { quicaNasBordas(w, *this); }

} // namespace quabrix
