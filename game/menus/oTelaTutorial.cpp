/*
 * Shows a still tutorial picture that ignores input until an alarm unlocks it, then fades to level
 * 1. Keys, pad and pointer all end in segue, which holds the only checks, so a new input needs no
 * lock test of its own.
 */
#include "game/menus/oTelaTutorial.h"

#include "game/common/globals.h"
#include "game/shell/shell.h"

namespace quabrix {

namespace {
// English holds frames 0 and 1, Portuguese 2 and 3; the second of each is the unlocked look.
int primeiroQuadro(eng::World& w) { return G(w).idioma == "portugues" ? 2 : 0; }
} // namespace

void oTelaTutorial::onCreate(eng::World& w) {
    sprite = w.sprite("sTelaTutorial");
    imageIndex = primeiroQuadro(w);
    imageSpeed = 0;
    scr_configura_controle(w, *this);
    liberaPassa = 0;
    // The alarm counts steps, so the seconds are multiplied by the frame rate: 3 seconds at 60
    // frames is 180.
    alarm[0] = kSegundosTrava * w.frameRate();
}

void oTelaTutorial::onAlarm(eng::World& w, int index) {
    if (index != 0) return;
    imageIndex = primeiroQuadro(w) + 1;
    liberaPassa = 1;
}

void oTelaTutorial::segue(eng::World& w) {
    // An early press is dropped, not remembered. The transition test keeps a second press during
    // the fade from starting another one.
    if (liberaPassa == 1 && !transicaoEmCurso(w)) scr_transicao(w, rooms::level1);
}

void oTelaTutorial::onStep(eng::World& w) {
    const eng::Keyboard& kb = w.keyboard();
    const eng::Gamepads& gp = w.gamepads();
    if (kb.pressed(eng::Key::Space) || kb.pressed(eng::Key::Enter) || gp.pressed(pad, eng::PadButton::Face1) ||
        gp.pressed(pad, eng::PadButton::Start))
        segue(w);
}

void oTelaTutorial::onGlobalPointerReleased(eng::World& w) { segue(w); }

void oTelaTutorial::onSystemNotice(eng::World& w, const eng::SystemNotice& n) { scr_detecta_controle(w, *this, n); }

} // namespace quabrix
