/*
 * Hands Yes on the exit screen to acaoConfirmaSaida.
 */
#include "game/menus/oConfirma.h"

#include "game/menus/menus.h"

namespace quabrix {

void oConfirma::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);
    click = Click::OnPress;
    mPressedConfirmaSaidaCount = 0;
}

oMenu* oConfirma::menuController(eng::World& w) { return w.first<oMenuSair>(); }

// Rate holds item 0 and Yes item 1, until qualificaSaida is true and Yes moves up to 0.
int oConfirma::menuItem(eng::World& w) { return qualificaSaida(w) ? 0 : 1; }

void oConfirma::perform(eng::World& w) { acaoConfirmaSaida(w); }

} // namespace quabrix
