/*
 * Opens the page kept under socialPageFacebook, whether the icon itself or the main menu's item
 * led to perform.
 */
#include "game/menus/oFacebook.h"

#include "game/menus/menus.h"
#include "game/shell/shell.h"

namespace quabrix {

void oFacebook::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);
    click = Click::OnPress;
    mPressedFacebookCount = 0;
}

oMenu* oFacebook::menuController(eng::World& w) { return w.first<oMenuNovo>(); }

// Follows the main menu's layout: 5 when Continue is listed, 4 when it is not, and -1 with no menu
// live.
int oFacebook::menuItem(eng::World& w) {
    auto* m = w.first<oMenuNovo>();
    return m ? m->itemFacebook() : -1;
}

void oFacebook::perform(eng::World& w) {
    imageIndex = 0;
    w.log().write("Apertou o botão Facebook");
    abrePaginaDoAjuste(w, "socialPageFacebook");
    scr_envia_evento(w, "button_press_facebook", mPressedFacebookCount);
}

} // namespace quabrix
