/*
 * Fills in the base menu's data for the two flags, hands a confirmed choice to scr_menu_idioma and
 * copies mpos into the flags' frames.
 */
#include "game/shell/oMenuIdiomaNovo.h"

#include "game/shell/oIngles.h"
#include "game/shell/oPortugues.h"
#include "game/shell/shell.h"

namespace quabrix {

void oMenuIdiomaNovo::setupMenu(eng::World&) {
    menu = {"oIngles", "oPortugues"};
    // Runs parallel to menu: entry 0 sits at (256, 128), entry 1 at (480, 128).
    menuX = {256, 480};
    menuY = {128, 128};
    mpos = 0;
    moveAxis = MenuAxis::wrap(MenuAxis::Horizontal);
    moveAltAxis = MenuAxis::none();
    confirmKeys = kConfirmaTodas;
    highlights = {{"sSelecionaIdioma", 0}, {"sSelecionaIdioma", 0}};
    layer = MenuLayer::Scene;
}

void oMenuIdiomaNovo::menuAction(eng::World& w) { scr_menu_idioma(w, *this); }

// After the pointer handlers: the flags show the selection only.
void oMenuIdiomaNovo::afterMove(eng::World& w) {
    for (auto* f : w.all<oIngles>()) f->imageIndex = mpos == oIngles::kItem ? 1 : 0;
    // kItem must equal the flag's index in menu; here it is 1.
    for (auto* f : w.all<oPortugues>()) f->imageIndex = mpos == oPortugues::kItem ? 1 : 0;
}

} // namespace quabrix
