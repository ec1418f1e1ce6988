/*
 * Opens the page kept under socialPageGooglePlus; the icon and the main menu's item share perform,
 * so the log line and event are the same for both.
 */
#include "game/menus/oGooglePlus.h"

#include "game/menus/menus.h"
#include "game/menus/oMenuNovo.h"
#include "game/shell/shell.h"

namespace quabrix {

void oGooglePlus::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);
    click = Click::OnPress;
    mPressedGooglePlusCount = 0;
}

oMenu* oGooglePlus::menuController(eng::World& w) { return w.first<oMenuNovo>(); }

// Asks the live menu, since Continue shifts the number: 4 with it, 3 without, -1 with no menu.
int oGooglePlus::menuItem(eng::World& w) {
    auto* m = w.first<oMenuNovo>();
    return m ? m->itemGooglePlus() : -1;
}

void oGooglePlus::perform(eng::World& w) {
    imageIndex = 0;
    w.log().write("Apertou o botão Google Plus");
    abrePaginaDoAjuste(w, "socialPageGooglePlus");
    scr_envia_evento(w, "button_press_google_plus", mPressedGooglePlusCount);
}

} // namespace quabrix
