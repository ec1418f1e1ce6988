/*
 * Lays out the options overlay's six items and runs the selected one through its live button's
 * acao. An item's index ties together its name, place, highlight, jump entries and switch case, so
 * reordering one means reordering all.
 */
#include "game/menus/oMenuOptionsNovo.h"

#include "game/menus/menus.h"

namespace quabrix {

void oMenuOptionsNovo::setupMenu(eng::World& w) {
    const double W = w.sceneWidth(), H = w.sceneHeight();
    menu = {"conquistas", "rankings", "comoJogar", "info", "sons", "idioma"};
    // These places repeat those in oConfiguracoes::widgets; move a button in both or its highlight
    // drifts off it.
    menuX = {10, 85, 280, W - 390, 20, W - 143};
    menuY = {15, 15, H / 2 - 95, H / 2 - 95, H - 85, H - 85};
    // Up from the sound item goes to the first item, and Right from info back to how to play.
    moveAxis = MenuAxis::perDirection(MenuAxis::Vertical, /*Up*/ {4, 4, 1, 1, 0, 3}, /*Down*/ {4, 4, 4, 5, 0, 0});
    // Entry k is where item k leads. From how to play (2), Down gives 4, then Right gives 5 and
    // Right again 0.
    moveAltAxis =
        MenuAxis::perDirection(MenuAxis::Horizontal, /*Left*/ {5, 0, 1, 2, 5, 4}, /*Right*/ {1, 2, 3, 2, 5, 0});
    highlights = {{"sSelecionaConquistas", 0}, {"sSelecionaConquistas", 0}, {"sSelecionaAjuda", 0},
                  {"sSelecionaAjuda", 0},      {"sSelecionaSom", 0},        {"sSelecionaSom", 0}};
    mpos = 2;
    confirmKeys = kConfirmaEspacoA;
    layer = MenuLayer::Overlay;
    botoesSemTouch = -1;
}

void oMenuOptionsNovo::menuAction(eng::World& w) { scr_menu_options(w, *this); }

void scr_menu_options(eng::World& w, oMenuOptionsNovo& self) {
    // The numbers must match each button's kItemTitulo, such as 2 for oAjuda; a button that is not
    // live is skipped.
    switch (self.mpos) {
    case 0: if (auto* b = w.first<oConquistas>()) b->acao(w); break;
    case 1: if (auto* b = w.first<oRankings>()) b->acao(w); break;
    case 2: if (auto* b = w.first<oAjuda>()) b->acao(w); break;
    case 3: if (auto* b = w.first<oCreditos>()) b->acao(w); break;
    case 4: if (auto* b = w.first<oSons>()) b->acao(w); break;
    case 5: if (auto* b = w.first<oIdioma>()) b->acao(w); break;
    default: break;
    }
}

} // namespace quabrix
