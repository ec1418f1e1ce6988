/*
 * Shows one still credits frame, chosen by language at creation, at a very low depth.
 */
#include "game/menus/oTelaCreditos.h"

#include "game/common/globals.h"

namespace quabrix {

void oTelaCreditos::onCreate(eng::World& w) {
    sprite = w.sprite("sTelaCreditos");
    imageIndex = G(w).idioma == "portugues" ? 1 : 0;
    imageSpeed = 0;
    depth = -10000;
}

} // namespace quabrix
