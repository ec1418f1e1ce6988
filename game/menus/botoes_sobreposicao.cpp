/*
 * Tells the title from a level by the scene's name, so one button type serves either menu under
 * that menu's own item number.
 */
#include "game/menus/botoes_sobreposicao.h"

#include "game/menus/oMenuOptionsNovo.h"
#include "game/menus/oMenuPauseNovo.h"

namespace quabrix {

bool cenaTitulo(eng::World& w) { return w.sceneName() == "room_titulo"; }

oMenu* menuDaSobreposicao(eng::World& w) {
    if (cenaTitulo(w)) return w.first<oMenuOptionsNovo>();
    return w.first<oMenuPauseNovo>();
}

int itemDaSobreposicao(eng::World& w, int itemTitulo, int itemPausa) {
    return cenaTitulo(w) ? itemTitulo : itemPausa;
}

} // namespace quabrix
