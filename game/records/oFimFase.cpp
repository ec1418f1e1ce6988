#include "game/records/oFimFase.h"

#include "engine/core/world.h"

namespace quabrix {

void oFimFase::onCreate(eng::World& w) {
    sprite = w.sprite("sFimFase");
    imageSpeed = 0;
}

void oFimFase::onSystemNotice(eng::World&, const eng::SystemNotice&) {}

} // namespace quabrix
