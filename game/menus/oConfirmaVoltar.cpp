#include "game/menus/oConfirmaVoltar.h"

#include "game/menus/menus.h"

namespace quabrix {

void oConfirmaVoltar::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);
    restFrameWhileHovered = true;
    scr_configura_controle(w, *this);
}

// Pad B leaves the screen like No, though it is no confirm key of the menu.
void oConfirmaVoltar::onStep(eng::World& w) {
    if (w.gamepads().pressed(pad, eng::PadButton::Face2)) acaoVoltaSaida(w);
}

void oConfirmaVoltar::onSystemNotice(eng::World& w, const eng::SystemNotice& n) { scr_detecta_controle(w, *this, n); }

oMenu* oConfirmaVoltar::menuController(eng::World& w) { return w.first<oMenuSair>(); }

int oConfirmaVoltar::menuItem(eng::World& w) { return qualificaSaida(w) ? 1 : 2; }

void oConfirmaVoltar::perform(eng::World& w) { acaoVoltaSaida(w); }

} // namespace quabrix
