/*
 * Shows the achievements to a signed-in player; otherwise the press goes to the sign-in alone, and
 * the achievements need another press.
 */
#include "game/menus/oConquistas.h"

#include "engine/services/services.h"
#include "game/menus/botoes_sobreposicao.h"
#include "game/shell/shell.h"

namespace quabrix {

void oConquistas::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);
    restFrameWhileHovered = true;
    mPressedAchievementsCount = 0;
}

oMenu* oConquistas::menuController(eng::World& w) { return menuDaSobreposicao(w); }
int oConquistas::menuItem(eng::World& w) { return itemDaSobreposicao(w, kItemTitulo, kItemPausa); }

void oConquistas::acao(eng::World& w) {
    // Reset here because the options menu calls acao directly, with no release on the button.
    imageIndex = 0;
    if (w.services().signedIn()) w.services().showAchievements();
    else w.services().signIn();
    scr_envia_evento(w, "button_press_achievements", mPressedAchievementsCount);
}

} // namespace quabrix
