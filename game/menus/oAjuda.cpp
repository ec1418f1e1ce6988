#include "game/menus/oAjuda.h"

#include "game/menus/botoes_sobreposicao.h"
#include "game/menus/menus.h"

namespace quabrix {

void oAjuda::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);
    mPressedHelpCount = 0;
}

oMenu* oAjuda::menuController(eng::World& w) { return menuDaSobreposicao(w); }
int oAjuda::menuItem(eng::World& w) { return itemDaSobreposicao(w, kItemTitulo, kItemPausa); }

// The click and the event come with the picture's opening.
void oAjuda::acao(eng::World& w) { scr_abre_tela_info(w, oTelaAjuda::typeId()); }

} // namespace quabrix
