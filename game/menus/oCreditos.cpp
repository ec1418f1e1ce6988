#include "game/menus/oCreditos.h"

#include "game/menus/botoes_sobreposicao.h"
#include "game/menus/menus.h"

namespace quabrix {

void oCreditos::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);
    mPressedCreditsCount = 0;
}

oMenu* oCreditos::menuController(eng::World& w) { return menuDaSobreposicao(w); }
int oCreditos::menuItem(eng::World& w) { return itemDaSobreposicao(w, kItemTitulo, kItemPausa); }

// The click and the event come with the picture's opening.
void oCreditos::acao(eng::World& w) { scr_abre_tela_info(w, oTelaCreditos::typeId()); }

} // namespace quabrix
