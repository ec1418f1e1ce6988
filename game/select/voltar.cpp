/*
 * Turns held gamepad back buttons into single Backspace events and a Backspace into one request
 * for the title.
 */
#include "game/select/voltar.h"

#include "game/select/entrada.h"
#include "game/shell/shell.h"

namespace quabrix {

void simulaVoltar(eng::World& w, int pad, int& key_voltar, bool contaSolto) {
    const int antes = key_voltar;
    key_voltar = entrada::voltarSegurado(w, pad) ? 1 : 0;
    if (key_voltar) {
        // Held for three frames, antes is 0, 1, 1, so only the first frame presses.
        if (!antes) w.keyboard().simulatePress(eng::Key::Backspace);
        w.log().write("Voltar: Backspace pressionado pelo controle");
    } else {
        if (antes) w.keyboard().simulateRelease(eng::Key::Backspace);
        if (contaSolto) w.log().write("Voltar: Backspace solto");
    }
}

void pedeTitulo(eng::World& w) {
    if (transicaoEmCurso(w)) return;
    w.keyboard().clear(eng::Key::Backspace);
    scr_transicao(w, rooms::titulo);
}

} // namespace quabrix
