#include "game/select/oMenuFasesNovo.h"

#include <string>

#include "engine/storage/ini_file.h"
#include "game/select/select.h"
#include "game/shell/shell.h"

namespace quabrix {

void oMenuFasesNovo::setupMenu(eng::World& w) {
    // The levels snake down and up the columns; even pages mirror odd ones top to bottom,
    // so a page's last level sits beside the next page's first.
    std::vector<int> par(kItens);
    for (int k = 0; k < kItens; ++k) {
        auto i = static_cast<std::size_t>(k);
        const double coluna = 52 + 156 * (k / 2);
        const bool topo = (k % 4 == 0) || (k % 4 == 3);
        faseX[i] = coluna;
        faseY[i] = topo ? 104 : 260;
        faseX2[i] = coluna;
        faseY2[i] = topo ? 260 : 104;
        opcao[i] = "fase" + std::to_string(k + 1);
        par[i] = k ^ 1;   // Up and Down alike switch to the other level of the column
    }
    menu.assign(opcao.begin(), opcao.end());
    copiaLugares(w);
    moveAxis = MenuAxis::wrap(MenuAxis::Horizontal);
    moveAltAxis = MenuAxis::oneTable(MenuAxis::Vertical, par);
    confirmKeys = kConfirmaTodas;
    highlights.assign(kItens, MenuHighlight{"sSelecionaFase", 0});
    layer = MenuLayer::Scene;
    botoesSemTouch = -1;

    mpos = 0;
    const int pagina = paginaDaCena(w.sceneName());
    if (pagina == 0) return;
    {
        auto ini = w.storage().open(kSaveGame);
        for (int k = 0; k < kItens; ++k)
            desbloqueio[static_cast<std::size_t>(k)] =
                ini.readReal("Levels", "Level" + std::to_string(10 * (pagina - 1) + k + 1), 0);
        ini.close();
    }
    // The furthest level of the page that is open or completed.
    for (int k = 0; k < kItens; ++k)
        if (desbloqueio[static_cast<std::size_t>(k)] != 0) mpos = k;
}

void oMenuFasesNovo::menuAction(eng::World& w) { scr_menu_fases(w, *this); }

void oMenuFasesNovo::copiaLugares(eng::World& w) {
    const bool par = paginaDaCena(w.sceneName()) % 2 == 0;
    lugarX = par ? faseX2 : faseX;
    lugarY = par ? faseY2 : faseY;
    menuX.assign(lugarX.begin(), lugarX.end());
    menuY.assign(lugarY.begin(), lugarY.end());
}

void oMenuFasesNovo::onDraw(eng::World& w, eng::Canvas& c) {
    copiaLugares(w);
    oMenu::onDraw(w, c);
}

} // namespace quabrix
