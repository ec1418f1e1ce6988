/*
 * Draws player 1's figure from the global jogadorUm, looked up again at every draw; when the
 * lookup gives kNoSprite the previous picture stays.
 */
#include "game/select/oJogadorUm.h"

#include "game/common/globals.h"
#include "game/select/figuras.h"

namespace quabrix {

void oJogadorUm::onCreate(eng::World& w) {
    imageSpeed = 0.3;
    if (auto s = figuraParada(w, G(w).jogadorUm); s != eng::kNoSprite) sprite = s;
}

void oJogadorUm::onDraw(eng::World& w, eng::Canvas& c) {
    if (auto s = figuraParada(w, G(w).jogadorUm); s != eng::kNoSprite) sprite = s;
    drawSelf(w, c);
}

} // namespace quabrix
