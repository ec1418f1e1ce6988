/*
 * Draws a random size and speed once, then leaves the edges to quicaNasBordas.
 */
#include "game/shell/oNuvemMundo4.h"

#include "game/shell/nuvem.h"

namespace quabrix {

void oNuvemMundo4::onCreate(eng::World& w) {
    sprite = w.sprite("sNuvemMundo4");
    imageIndex = 0;
    imageSpeed = 0;
    depth = kProfundidadeNuvem;
    w.random().randomize();
    tamanho = sorteiaTamanho(w);
    anda = sorteiaAnda(w);
    imageXScale = imageYScale = tamanho;
    // One value sets scale and opacity, so a smaller cloud is also fainter.
    imageAlpha = tamanho;
    hspeed = anda;
}

void oNuvemMundo4::onStep(eng::World& w) { quicaNasBordas(w, *this); }

} // namespace quabrix
