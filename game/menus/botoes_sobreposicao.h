#pragma once
// What the six overlay buttons share: the menu whose selection they set (the options menu on
// the title, the pause menu in a level) and their item numbers in it.
#include "engine/core/world.h"

namespace quabrix {

class oMenu;

bool cenaTitulo(eng::World& w);
// The options menu in "room_titulo", the pause menu elsewhere (nullptr when none is live).
oMenu* menuDaSobreposicao(eng::World& w);
int itemDaSobreposicao(eng::World& w, int itemTitulo, int itemPausa);

} // namespace quabrix
