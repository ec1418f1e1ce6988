#include "game/play/oSaidaFase.h"

namespace quabrix {

void oSaidaFase::onCreate(eng::World& w) {
    setMask(0, 0, 52, 52);
    sprite = w.sprite("sSaidaFase");
}

} // namespace quabrix
