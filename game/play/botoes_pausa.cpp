// The actions of the pause's key buttons, and the restart through the fade.
#include "game/common/globals.h"
#include "game/play/oContinuar.h"
#include "game/play/oRecomecarPause.h"
#include "game/play/oVoltarMenu.h"
#include "game/play/play.h"
#include "game/shell/shell.h"

namespace quabrix {

// Only flips the global flag; whatever follows from resuming is driven by that value.
void oContinuar::acao(eng::World& w) { G(w).pausado = G(w).pausado ? 0 : 1; }

void oRecomecarPause::acao(eng::World& w) {
    // The restart below makes the same test, but the event is sent first, so without this one a
    // press during a fade would still be reported.
    if (transicaoEmCurso(w)) return;
    scr_envia_evento(w, "button_press_restart_from_pause", mPressedRestartFromPauseCount);
    scr_reinicia_fase(w);
}

void oVoltarMenu::acao(eng::World& w) {
    if (transicaoEmCurso(w)) return;
    // With the music silent, neither the click nor the level change happens. The 0 asks for the
    // unpaused level, undoing the ducking before the fade.
    if (scr_musica_tocando(w)) {
        scr_toca_efeito(w, "xClick");
        scr_ajusta_musica(w, 0, 500);
    }
    scr_envia_evento(w, "button_press_return_menu", mPressedReturnMenuCount);
    scr_transicao(w, scr_mundo_atual(w));
}

void scr_reinicia_fase(eng::World& w) {
    if (transicaoEmCurso(w)) return;
    if (scr_musica_tocando(w)) {
        scr_toca_efeito(w, "xClick");
        scr_ajusta_musica(w, 0, 500);
    }
    // The target is the current scene itself, so the fade ends in a fresh start of the level.
    scr_transicao(w, w.sceneIndex());
}

} // namespace quabrix
