#include "game/menus/oMenuNovo.h"

#include "engine/storage/ini_file.h"
#include "game/common/globals.h"
#include "game/menus/menus.h"
#include "game/shell/shell.h"

namespace quabrix {

namespace {
constexpr double kIconeX = 10, kIconeY1 = 15, kIconeY2 = 90;
} // namespace

void oMenuNovo::setupMenu(eng::World& w) {
    Globals& g = G(w);
    {
        auto ini = w.storage().open(kSaveGame);
        g.idioma = leIdioma(ini);
        continuando = ini.readReal("Levels", "Level2", 0) != 0 ? 1 : 0;
        ini.close();
    }
    if (continuando) {
        menu = {"continuar", "novoJogo", "opcoes", "sair", "googlePlus", "facebook"};
        rotulos = {"sTextoContinuar", "sTextoNovoJogo", "sTextoOpcoes", "sTextoSair"};
    } else {
        menu = {"jogar", "opcoes", "sair", "googlePlus", "facebook"};
        rotulos = {"sTextoJogar", "sTextoOpcoes", "sTextoSair"};
    }
    const int n = itemCount();
    menuX.clear();
    menuY.clear();
    highlights.clear();
    for (int k = 0; k < itensLista(); ++k) {
        menuX.push_back(x);
        menuY.push_back(y + space * k);
        highlights.push_back({"sSelecionaMenu", 4});
    }
    menuX.insert(menuX.end(), {kIconeX, kIconeX});
    menuY.insert(menuY.end(), {kIconeY1, kIconeY2});
    highlights.push_back({"sSelecionaConquistas", 0});
    highlights.push_back({"sSelecionaConquistas", 0});

    // Right: any list item to the upper icon, either icon to the first item. Left: any list
    // item to the lower icon, either icon to Exit.
    std::vector<int> direita(static_cast<std::size_t>(n), itemGooglePlus());
    std::vector<int> esquerda(static_cast<std::size_t>(n), itemFacebook());
    const int sair = itensLista() - 1;
    for (int icone : {itemGooglePlus(), itemFacebook()}) {
        direita[static_cast<std::size_t>(icone)] = 0;
        esquerda[static_cast<std::size_t>(icone)] = sair;
    }
    mpos = 0;
    moveAxis = MenuAxis::wrap(MenuAxis::Vertical);
    moveAltAxis = MenuAxis::perDirection(MenuAxis::Horizontal, esquerda, direita);
    confirmKeys = kConfirmaTodas;
    layer = MenuLayer::Scene;
    botoesSemTouch = 2;
    pointerPressRuns = true;
}

void oMenuNovo::menuAction(eng::World& w) { scr_menu(w, *this); }

bool oMenuNovo::menuGateOpen(eng::World& w) { return G(w).passaTela == 1; }

// The labels do not wait for the hit areas: woken by the exit screen's No after its own
// every-frame turn, the menu draws before it has made them again.
void oMenuNovo::drawItems(eng::World& w, eng::Canvas& c) {
    const std::string& idioma = G(w).idioma;
    int quadro;
    if (idioma == "ingles") quadro = 0;
    else if (idioma == "portugues") quadro = 1;
    else return;
    for (int k = 0; k < static_cast<int>(rotulos.size()); ++k)
        c.drawSprite(w.sprite(rotulos[static_cast<std::size_t>(k)]), quadro, x, y + space * k, 1, 1, 0, eng::kWhite, 1);
}

void scr_menu(eng::World& w, oMenuNovo& self) {
    // Play already chosen: nothing else, not even the options or the exit screen, which
    // would put the fade to sleep under them.
    if (transicaoEmCurso(w)) return;
    const int item = self.mpos;
    if (item < 0 || item >= self.itemCount()) return;
    const std::string& nome = self.menu[static_cast<std::size_t>(item)];
    if (nome == "continuar" || nome == "jogar") {
        scr_transicao(w, rooms::modo);
    } else if (nome == "novoJogo") {
        scr_questao_recomeca(w);
    } else if (nome == "opcoes") {
        G(w).options = 1;
    } else if (nome == "sair") {
        scr_sair(w, self);
    } else if (nome == "googlePlus") {
        if (auto* icone = w.first<oGooglePlus>()) icone->perform(w);
    } else if (nome == "facebook") {
        if (auto* icone = w.first<oFacebook>()) icone->perform(w);
    }
}

} // namespace quabrix
