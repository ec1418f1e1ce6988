/*
 * Hands Rate to acaoAvaliar, passing itself as the performer; the click sounds on the press
 * because that action makes none.
 */
#include "game/menus/oAvaliar.h"

#include "game/menus/menus.h"

namespace quabrix {

void oAvaliar::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);
    click = Click::OnPress;
    mPressedRateCount = 0;
}

oMenu* oAvaliar::menuController(eng::World& w) { return w.first<oMenuSair>(); }

void oAvaliar::perform(eng::World& w) { acaoAvaliar(w, *this); }

} // namespace quabrix
