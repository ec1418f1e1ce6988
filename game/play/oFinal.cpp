#include "game/play/oFinal.h"

namespace quabrix {

void oFinal::onCreate(eng::World& w) {
    setMask(0, 0, 52, 52);
    sprite = w.sprite("sFinal");
}

} // namespace quabrix
