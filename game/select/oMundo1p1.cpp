/*
 * Runs a level-select page: it shows the page picture, makes sure a level cursor exists and leads
 * back to the title. onStep turns the gamepad's back buttons into Backspace, so keyboard and
 * gamepad share onKeyPressed.
 */
#include "game/select/oMundo1p1.h"

#include "game/common/globals.h"
#include "game/select/oMenuFasesNovo.h"
#include "game/select/voltar.h"
#include "game/shell/shell.h"

namespace quabrix {

void oMundo1p1::onCreate(eng::World& w) {
    sprite = w.sprite("sMundo1p1");
    imageSpeed = 0;
    // Any language but portugues shows frame 0.
    imageIndex = G(w).idioma == "portugues" ? 1 : 0;
    depth = 10;   // the page picture lies behind its buttons
    if (!w.exists<oMenuFasesNovo>()) w.create<oMenuFasesNovo>(0, 0);
    scr_configura_controle(w, *this);
}

void oMundo1p1::onStep(eng::World& w) { simulaVoltar(w, pad, key_voltar, true); }

void oMundo1p1::onKeyPressed(eng::World& w, eng::Key k) {
    if (k == eng::Key::Backspace) pedeTitulo(w);
}

void oMundo1p1::onSystemNotice(eng::World& w, const eng::SystemNotice& n) {
    scr_detecta_controle(w, *this, n);
}

} // namespace quabrix
