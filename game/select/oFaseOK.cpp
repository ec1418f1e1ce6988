#include "game/select/oFaseOK.h"

namespace quabrix {

void oFaseOK::onCreate(eng::World& w) {
    sprite = w.sprite("sFaseOK");
    depth = -1;   // over the button it marks
}

} // namespace quabrix
