/*
 * Shows the crown as a still picture on its first frame.
 */
#include "game/shell/oCoroaFinal.h"

namespace quabrix {

void oCoroaFinal::onCreate(eng::World& w) {
    sprite = w.sprite("sCoroaFinal");
    imageIndex = 0;
    imageSpeed = 0;
}

} // namespace quabrix
