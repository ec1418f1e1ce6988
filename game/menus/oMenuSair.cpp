/*
 * Builds the exit menu in one of two shapes, depending on whether the open exit screen says the
 * game was rated. Both shapes keep the names "confirma" and "volta", and the action is chosen by
 * name, so the differing positions do no harm.
 */
#include "game/menus/oMenuSair.h"

#include "game/menus/menus.h"

namespace quabrix {

void oMenuSair::setupMenu(eng::World& w) {
    const double W = w.sceneWidth(), H = w.sceneHeight();
    if (!qualificaSaida(w)) {
        menu = {"avaliar", "confirma", "volta"};
        menuX = {W / 2 - 100, W / 2 + 30, W - 75};
        menuY = {H / 2 - 70, H / 2 - 70, 15};
        mpos = 1;
        // Both lower buttons lead to "volta" (2), and "volta" leads back to "confirma" (1), not to
        // "avaliar".
        moveAltAxis = MenuAxis::oneTable(MenuAxis::Vertical, {2, 2, 1});
    } else {
        menu = {"confirma", "volta"};
        menuX = {W / 2 - 30, W - 75};
        menuY = {H / 2 - 70, 15};
        mpos = 0;
        moveAltAxis = MenuAxis::oneTable(MenuAxis::Vertical, {1, 0});
    }
    moveAxis = MenuAxis::wrap(MenuAxis::Horizontal);
    confirmKeys = kConfirmaTodas;
    highlights.assign(menu.size(), {"sSelecionaConquistas", 0});
    layer = MenuLayer::Overlay;
    botoesSemTouch = -1;
}

void oMenuSair::menuAction(eng::World& w) { scr_menu_sair(w, *this); }

} // namespace quabrix
