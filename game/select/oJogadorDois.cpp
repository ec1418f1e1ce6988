/*
 * Draws player 2's figure from the global jogadorDois, looked up again at every draw; when the
 * lookup gives kNoSprite the previous picture stays.
 */
#include "game/select/oJogadorDois.h"

#include "game/common/globals.h"
#include "game/select/figuras.h"

namespace quabrix {

void oJogadorDois::onCreate(eng::World& w) {
    imageSpeed = 0.3;
    if (auto s = figuraParada(w, G(w).jogadorDois); s != eng::kNoSprite) sprite = s;
}

void oJogadorDois::onDraw(eng::World& w, eng::Canvas& c) {
    if (auto s = figuraParada(w, G(w).jogadorDois); s != eng::kNoSprite) sprite = s;
    drawSelf(w, c);
}

} // namespace quabrix
