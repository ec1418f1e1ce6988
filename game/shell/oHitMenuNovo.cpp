/*
 * Sets up an unseen area for pointer tests.
 */
#include "game/shell/oHitMenuNovo.h"

namespace quabrix {

void oHitMenuNovo::onCreate(eng::World& w) {
    sprite = w.sprite("sHitMenuNovo");
    imageSpeed = 0;
    visible = false;
    // Without a sprite there is no picture to give the area its extent, so the mask does.
    if (sprite == eng::kNoSprite) setMask(0, 0, 226, 50);
}

} // namespace quabrix
