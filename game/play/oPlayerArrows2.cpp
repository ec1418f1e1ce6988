/*
 * Runs the second player from the engine's callbacks. In each step it records a pending move,
 * feeds the gamepad into the arrow keys and U, and then updates the boxes' record. Walking,
 * pushing and drawing go to the shared jogador helpers, most of which get this side's data from
 * lado(). Recording and undo live in undo.cpp and work on the same globals, which onCreate resets.
 */
#include "game/play/oPlayerArrows2.h"

#include "game/common/globals.h"
#include "game/play/funil.h"
#include "game/play/modos.h"
#include "game/play/oControl.h"
#include "game/play/oMonte.h"
#include "game/play/oParede.h"
#include "game/play/oPlayerArrows.h"
#include "game/play/oSaidaFase.h"
#include "game/records/records.h"
#include "game/shell/shell.h"

namespace quabrix {

using eng::Key;
using eng::PadAxis;
using eng::PadButton;

// Built afresh on each call, so a changed jogadorDois takes effect at once; a value other than
// "menina" counts as "menino". The type id is that of the other player, which undo.cpp treats as
// an obstacle.
LadoJogador oPlayerArrows2::lado(eng::World& w) {
    Globals& g = G(w);
    return {Key::Up, Key::Down, Key::Right, Key::Left, oPlayerArrows::typeId(),
            g.jogadorDois == "menina" ? "menina" : "menino",
            g.mudaSpriteDois, g.undoAtualDois, g.liberaUndoDois, g.playerDoisPos, g.caixaDois};
}

void oPlayerArrows2::onCreate(eng::World& w) {
    Globals& g = G(w);
    setMask(0, 0, 52, 52);
    solid = true;
    // These four types match the branches of onContact; change the two lists together.
    contactWith(oSaidaFase::typeId());
    contactWith(oMonte::typeId());
    contactWith(oPlayerArrows::typeId());
    contactWith(oParede::typeId());

    g.mudaSpriteDois = 0;
    tocaSomFinal = 0;
    // The same names that nomeSpritePersonagem gives for Pose::parado.
    personagemSelecionado = w.sprite(g.jogadorDois == "menina" ? "sPlayer2" : "sPlayer");
    sprite = personagemSelecionado;
    imageIndex = 0;
    imageSpeed = 0.3;
    mPressedUndoDoisCount = 0;
    // The undo state is held in Globals, not in this object, so it is cleared here. The counter at
    // 0 makes the first recorded step number 1, and liberaUndoDois at 0 refuses an undo until a
    // step has been recorded.
    g.liberaUndoDois = 0;
    g.undoAtualDois = 0;
    g.playerDoisPos.limpa();
    g.caixaDois.limpa();
    scr_configura_controle(w, *this);
    g.touchControls = carregaTouchControls(w);
    // While this is 0, gravaPasso returns at once and moves leave no trace in the history.
    comecaJogo = 0;
    controla_key_right = controla_key_left = controla_key_down = controla_key_up = controla_key_desfaz = 0;
    scr_limpa_teclas_movimento(w, true, true);
}

void oPlayerArrows2::onStep(eng::World& w) {
    if (passoPendente) {
        // Cleared before recording, so one pending step is written at most once. If the speed
        // gives parada, the step is dropped and takes no number.
        passoPendente = false;
        const DirecaoPasso d = direcaoDaVelocidade(hspeed, vspeed);
        if (d != DirecaoPasso::parada) scr_grava_passo(w, *this, d);
    }
    funil(w);
    jogadorAtualizaCaixas(w, *this, G(w).caixaDois);
}

void oPlayerArrows2::funil(eng::World& w) {
    Globals& g = G(w);
    const eng::Keyboard& kb = w.keyboard();
    if (oControl* c = w.first<oControl>()) {
        c->s_control = g.touchControls ? 0 : 1;
        if (g.touchControls) {
            c->s_leftTwo = kb.held(Key::Left);
            c->s_rightTwo = kb.held(Key::Right);
            c->s_upTwo = kb.held(Key::Up);
            c->s_downTwo = kb.held(Key::Down);
            // 0 only while two of desfazPasso's own conditions hold, the released undo and
            // moveCaixa at 1; otherwise 2.
            c->s_zDois = g.liberaUndoDois == 1 && g.moveCaixa == 1 ? 0 : 2;
        }
    }
    const eng::Gamepads& gp = w.gamepads();
    // The sign of each axis picks the key, with positive vertical meaning Down. One axis cannot
    // ask for two opposite keys, but a diagonal asks for one horizontal and one vertical key. An
    // axis at exactly 0 asks for neither.
    const double eixoH = gp.axis(pad, PadAxis::RightH), eixoV = gp.axis(pad, PadAxis::RightV);
    funilTecla(w, eixoH < 0, Key::Left, controla_key_left);
    funilTecla(w, eixoH > 0, Key::Right, controla_key_right);
    funilTecla(w, eixoV > 0, Key::Down, controla_key_down);
    funilTecla(w, eixoV < 0, Key::Up, controla_key_up);
    funilTecla(w, gp.pressed(pad, PadButton::ShoulderR), Key::U, controla_key_desfaz);
}

void oPlayerArrows2::onContact(eng::World& w, eng::Instance& other) {
    Globals& g = G(w);
    if (other.is<oSaidaFase>()) {
        scr_conclui_fase(w, *this, other);
    } else if (other.is<oMonte>()) {
        // No push once the game is over or while moveCaixa is 0; the undo is held back by the same
        // two globals.
        if (g.gameOver != 0 || g.moveCaixa == 0) return;
        jogadorEmpurra(w, *this, lado(w), other);
    } else if (other.is<oPlayerArrows>()) {
        jogadorContatoOutro(w, *this, lado(w));
    } else if (other.is<oParede>()) {
        // Both axes are zeroed, whichever side the wall was met from.
        hspeed = vspeed = 0;
    }
}

void oPlayerArrows2::onKeyHeld(eng::World& w, eng::Key k) { jogadorTeclaSegura(w, *this, *this, lado(w), k); }

void oPlayerArrows2::onGlobalPointerPressed(eng::World& w) { scr_desfaz_passo_toque(w, *this); }

void oPlayerArrows2::onSystemNotice(eng::World& w, const eng::SystemNotice& n) { scr_detecta_controle(w, *this, n); }

void oPlayerArrows2::onDraw(eng::World& w, eng::Canvas& c) { jogadorDesenha(w, *this, c); }

void oPlayerArrows2::onKeyPressed(eng::World& w, eng::Key k) {
    if (k == Key::U) scr_desfaz_passo(w, *this);
}

void oPlayerArrows2::onNoKeyPressed(eng::World& w) { jogadorSemTecla(w, *this, lado(w)); }

} // namespace quabrix
