#include "game/play/oPortaoFechado.h"

namespace quabrix {

void oPortaoFechado::onCreate(eng::World& w) {
    oParede::onCreate(w);
    sprite = w.sprite("sPortaoFechado");
}

} // namespace quabrix
