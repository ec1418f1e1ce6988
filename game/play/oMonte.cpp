#include "game/play/oMonte.h"

#include "game/play/visual.h"

#include "game/shell/shell.h"

namespace quabrix {

void oMonte::onCreate(eng::World& w) {
    setMask(0, 0, 52, 52);
    solid = true;
    sprite = w.sprite("sMonte");
    usaVisualDoMundo(w, *this);
}

void oMonte::anda(double h, double v) {
    hspeed = h;
    vspeed = v;
    origemX = x;
    origemY = y;
}

void oMonte::onStep(eng::World&) {
    scr_profundidade_linha(*this, 0);
    // A box moving by itself stops at the first cell it reaches, even when a key goes down
    // as it arrives: left to slide on, it would pass through walls.
    if ((hspeed != 0 || vspeed != 0) && eng::World::aligned(*this) && (x != origemX || y != origemY))
        hspeed = vspeed = 0;
}

void oMonte::onNoKeyPressed(eng::World&) {
    if (eng::World::aligned(*this)) hspeed = vspeed = 0;
}

} // namespace quabrix
