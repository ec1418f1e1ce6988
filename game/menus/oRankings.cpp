/*
 * Answers a press by showing the leaderboards to a signed-in player and by starting a sign-in for
 * anyone else. The sign-in branch does not go on to the leaderboards, so that takes another press.
 * The analytics event is sent in both cases.
 */
#include "game/menus/oRankings.h"

#include "engine/services/services.h"
#include "game/menus/botoes_sobreposicao.h"
#include "game/shell/shell.h"

namespace quabrix {

void oRankings::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);
    restFrameWhileHovered = true;
    mPressedLeaderboardCount = 0;
}

oMenu* oRankings::menuController(eng::World& w) { return menuDaSobreposicao(w); }
int oRankings::menuItem(eng::World& w) { return itemDaSobreposicao(w, kItemTitulo, kItemPausa); }

void oRankings::acao(eng::World& w) {
    imageIndex = 0;
    if (w.services().signedIn()) w.services().showLeaderboards();
    else w.services().signIn();
    scr_envia_evento(w, "button_press_leaderboard", mPressedLeaderboardCount);
}

} // namespace quabrix
