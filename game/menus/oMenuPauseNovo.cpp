/*
 * Sets up nine highlight positions for the pause overlay and hands a confirmed position to the
 * button it covers. The setup fills parallel lists that share one index, and the action switches
 * on that same index, so a control added or moved in one list has to move in the others, in both
 * jump tables and in the switch. The menu holds no button behaviour itself: it looks each button
 * up in the world when needed.
 */
#include "game/menus/oMenuPauseNovo.h"

#include "game/menus/menus.h"
#include "game/play/oContinuar.h"
#include "game/play/oRecomecarPause.h"
#include "game/play/oVoltarMenu.h"

namespace quabrix {

void oMenuPauseNovo::setupMenu(eng::World& w) {
    const double W = w.sceneWidth(), H = w.sceneHeight();
    const double chave = W / 2 - 113;   // left edge of the 226-wide key buttons
    menu = {"continuar", "recomecar", "voltarMenu", "conquistas", "rankings", "comoJogar", "info", "sons", "idioma"};
    menuX = {chave, chave, chave, 10, 85, 50, W - 160, 20, W - 143};
    menuY = {0.25 * H, 0.4 * H, 0.55 * H, 15, 15, H / 2 - 95, H / 2 - 95, H - 85, H - 85};
    // Entry i is the item reached from item i. Down from 2 (voltarMenu) gives 7 (sons), while Up
    // from 7 gives 5 (comoJogar), so the moves are not mirror images and each table must be edited
    // separately.
    moveAxis = MenuAxis::perDirection(MenuAxis::Vertical, /*Up*/ {4, 0, 1, 7, 7, 3, 8, 5, 6},
                                      /*Down*/ {1, 2, 7, 5, 5, 7, 8, 3, 6});
    moveAltAxis = MenuAxis::perDirection(MenuAxis::Horizontal, /*Left*/ {5, 5, 5, 8, 3, 6, 0, 8, 7},
                                         /*Right*/ {6, 6, 6, 4, 0, 0, 5, 8, 3});
    highlights = {{"sSelecionaMenu", 4},       {"sSelecionaMenu", 4},       {"sSelecionaMenu", 4},
                  {"sSelecionaConquistas", 0}, {"sSelecionaConquistas", 0}, {"sSelecionaAjuda", 0},
                  {"sSelecionaAjuda", 0},      {"sSelecionaSom", 0},        {"sSelecionaSom", 0}};
    mpos = 0;
    confirmKeys = kConfirmaEspacoA;
    layer = MenuLayer::Overlay;
    botoesSemTouch = 6;
}

void oMenuPauseNovo::menuAction(eng::World& w) { scr_menu_pause(w, *this); }

void oMenuPauseNovo::onDestroy(eng::World& w) {
    // Ids are resolved one by one, and one that no longer resolves is skipped.
    for (eng::InstanceId id : botao)
        if (eng::Instance* h = w.findSuspended(id)) w.destroy(*h);
    botao.clear();
}

// The case numbers are positions in the list built by setupMenu; 4 and 7 also equal kItemPausa of
// oRankings and oSons. A button absent from the world makes its case do nothing.
void scr_menu_pause(eng::World& w, oMenuPauseNovo& self) {
    switch (self.mpos) {
    case 0: if (auto* b = w.first<oContinuar>()) b->acao(w); break;
    case 1: if (auto* b = w.first<oRecomecarPause>()) b->acao(w); break;
    case 2: if (auto* b = w.first<oVoltarMenu>()) b->acao(w); break;
    case 3: if (auto* b = w.first<oConquistas>()) b->acao(w); break;
    case 4: if (auto* b = w.first<oRankings>()) b->acao(w); break;
    case 5: if (auto* b = w.first<oAjuda>()) b->acao(w); break;
    case 6: if (auto* b = w.first<oCreditos>()) b->acao(w); break;
    case 7: if (auto* b = w.first<oSons>()) b->acao(w); break;
    case 8: if (auto* b = w.first<oIdioma>()) b->acao(w); break;
    default: break;
    }
}

} // namespace quabrix
