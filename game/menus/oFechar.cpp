/*
 * Waits over a help or credits picture for a pad button, a back key or a pointer release, and each
 * of them ends in scr_fecha_tela_info.
 */
#include "game/menus/oFechar.h"

#include "game/menus/menus.h"

namespace quabrix {

void oFechar::onCreate(eng::World& w) {
    sprite = w.sprite("sFechar");
    imageIndex = 0;
    imageSpeed = 0;
    depth = -10001;   // over the picture it closes
    scr_configura_controle(w, *this);
}

void oFechar::onStep(eng::World& w) {
    const eng::Gamepads& gp = w.gamepads();
    // The key test comes last because it clears Backspace: a pad press in the same frame leaves it
    // unread.
    if (gp.pressed(pad, eng::PadButton::Face1) || gp.pressed(pad, eng::PadButton::Face2) ||
        gp.pressed(pad, eng::PadButton::Start) || gp.pressed(pad, eng::PadButton::Select) ||
        teclaVoltarPressionada(w))
        scr_fecha_tela_info(w);
}

void oFechar::onPointerPressed(eng::World&) { imageIndex = 1; }

void oFechar::onPointerReleased(eng::World& w) { scr_fecha_tela_info(w); }

// Returns to the rest frame only once the pointer is up, so a held press keeps frame 1.
void oFechar::onPointerOver(eng::World& w) {
    if (!w.pointer().held()) imageIndex = 0;
}

void oFechar::onSystemNotice(eng::World& w, const eng::SystemNotice& n) { scr_detecta_controle(w, *this, n); }

} // namespace quabrix
