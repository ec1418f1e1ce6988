// What the end-of-level screen leads to: the next level, the share link, the same level
// again or the level select, from the key buttons and from the menu alike.
#include "game/common/globals.h"
#include "game/play/play.h"
#include "game/records/oProximo.h"
#include "game/records/oSubmit.h"
#include "game/records/records.h"
#include "game/shell/shell.h"

namespace quabrix {

namespace {

// The click of the end-of-level actions: it also brings the music back to full gain.
void cliqueBotao(eng::World& w) {
    if (!scr_musica_tocando(w)) return;
    scr_toca_efeito(w, "xClick");
    scr_ajusta_musica(w, 0, 500);
}

void vaiProximaFase(eng::World& w, int& contador) {
    if (transicaoEmCurso(w)) return;
    cliqueBotao(w);
    scr_envia_evento(w, "button_press_next", contador);
    scr_transicao(w, w.sceneIndex() + 1);
}

} // namespace

void oProximo::onCreate(eng::World& w) {
    oBotaoTecla::onCreate(w);
    mPressedNextCount = 0;
    scr_configura_controle(w, *this);
}

void oProximo::onSystemNotice(eng::World& w, const eng::SystemNotice& n) {
    scr_detecta_controle(w, *this, n);
}

void oProximo::acao(eng::World& w) { vaiProximaFase(w, mPressedNextCount); }

void oSubmit::acao(eng::World& w) { scr_compartilha(w); }

void scr_menu_fim_fase(eng::World& w, int mpos) {
    switch (mpos) {
    case 0:
        if (w.sceneName() == "room_level100") {
            scr_compartilha(w);
        } else if (oProximo* next = w.first<oProximo>()) {
            vaiProximaFase(w, next->mPressedNextCount);
        } else {
            int contador = 0;
            vaiProximaFase(w, contador);
        }
        break;
    case 1:
        scr_reinicia_fase(w);
        break;
    case 2:
        if (transicaoEmCurso(w)) break;
        cliqueBotao(w);
        scr_transicao(w, scr_mundo_atual(w));
        break;
    default:
        break;
    }
}

} // namespace quabrix
