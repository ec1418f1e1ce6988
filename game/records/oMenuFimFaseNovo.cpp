/*
 * Fills in the three items of the end-of-level menu and hands the selected index to
 * scr_menu_fim_fase, so the order of the items must match that function's cases 0, 1 and 2.
 */
#include "game/records/oMenuFimFaseNovo.h"

#include "game/records/records.h"

namespace quabrix {

void oMenuFimFaseNovo::setupMenu(eng::World& w) {
    const double x = w.sceneWidth() * 0.5 - 113;
    const double h = w.sceneHeight();
    menu = {"proximo", "recomecar", "voltarMenu"};
    menuX = {x, x, x};
    // The first height uses the same 0.25 as linhaY in oProximo and oSubmit.
    menuY = {h * 0.25, h * 0.4, h * 0.55};
    mpos = 0;
    moveAxis = MenuAxis::wrap(MenuAxis::Vertical);
    moveAltAxis = MenuAxis::none();
    confirmKeys = kConfirmaTodas;
    highlights = {{"sSelecionaMenu", 4}, {"sSelecionaMenu", 4}, {"sSelecionaMenu", 4}};
    layer = MenuLayer::Overlay;
    botoesSemTouch = 0;
    hitAreasAtCreation = true;
}

void oMenuFimFaseNovo::menuAction(eng::World& w) { scr_menu_fim_fase(w, mpos); }

} // namespace quabrix
