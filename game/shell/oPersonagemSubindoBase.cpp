/*
 * Gives a figure its sprite, tilt and upward speed, then halts it at kLinhaParada and calls
 * onStop.
 */
#include "game/shell/oPersonagemSubindoBase.h"

namespace quabrix {

void oPersonagemSubindo::setupFigure(eng::World& w, double tilt, int firstFrame) {
    const std::string& name = typeName();
    // Swaps the leading letter: "oPersonagemCapa" loads "sPersonagemCapa".
    sprite = w.sprite("s" + name.substr(1));
    if (firstFrame < 0) {
        w.random().randomize();
        firstFrame = w.random().range(0, 11);
    }
    imageIndex = firstFrame;
    imageSpeed = 0.2;
    imageAngle = tilt;
    vspeed = kSubida;
}

void oPersonagemSubindo::onStep(eng::World& w) {
    // A zero vspeed is the only stopped mark, and it keeps onStop from running again.
    if (stopped()) return;
    if (y <= kLinhaParada) {
        vspeed = 0;
        onStop(w);
    } else {
        vspeed = kSubida;
    }
}

} // namespace quabrix
