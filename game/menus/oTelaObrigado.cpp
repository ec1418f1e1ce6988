#include "game/menus/oTelaObrigado.h"

#include "game/common/globals.h"

namespace quabrix {

void oTelaObrigado::onCreate(eng::World& w) {
    sprite = w.sprite("sTelaObrigado");
    imageIndex = G(w).idioma == "portugues" ? 1 : 0;
    imageSpeed = 0;
    scr_configura_controle(w, *this);
}

// No keyboard key acts here: only the pad's face buttons, Start and Select, or a touch.
void oTelaObrigado::onStep(eng::World& w) {
    using eng::PadButton;
    for (PadButton b : {PadButton::Face1, PadButton::Face2, PadButton::Face3, PadButton::Face4, PadButton::Start,
                        PadButton::Select})
        if (w.gamepads().pressed(pad, b)) w.endProgram();
    if (w.pointer().held()) w.endProgram();
}

void oTelaObrigado::onSystemNotice(eng::World& w, const eng::SystemNotice& n) { scr_detecta_controle(w, *this, n); }

} // namespace quabrix
