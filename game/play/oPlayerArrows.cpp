/*
 * Drives player 1 and, through it, much of the level's shared state. Creation resets the undo
 * history, the box freeze and the keys, so it has to run at each level start. Every step first
 * records a move begun earlier, then turns gamepad input into keyboard keys, then refreshes the
 * box table; walking, undo and mode changes then react to keys without caring about their source.
 * Contacts decide between finishing the level, pushing a box, meeting player 2 and stopping at a
 * wall. Walking, pushing and drawing are delegated to the jogador functions through the view built
 * by lado.
 */
#include "game/play/oPlayerArrows.h"

#include "engine/storage/ini_file.h"
#include "game/common/globals.h"
#include "game/play/funil.h"
#include "game/play/modos.h"
#include "game/play/oControl.h"
#include "game/play/oMonte.h"
#include "game/play/oParede.h"
#include "game/play/oPlayerArrows2.h"
#include "game/play/oSaidaFase.h"
#include "game/play/teclas_toque.h"
#include "game/records/records.h"
#include "game/shell/shell.h"

namespace quabrix {

using eng::Key;
using eng::PadAxis;
using eng::PadButton;

// Builds player 1's view for the shared handlers. Most of its members refer to the globals, so a
// handler's writes land there directly. A stored character other than "menino" counts as "menina".
LadoJogador oPlayerArrows::lado(eng::World& w) {
    Globals& g = G(w);
    return {Key::W, Key::S, Key::D, Key::A, oPlayerArrows2::typeId(),
            g.jogadorUm == "menino" ? "menino" : "menina",
            g.mudaSprite, g.undoAtual, g.liberaUndo, g.playerUmPos, g.caixa};
}

void oPlayerArrows::onCreate(eng::World& w) {
    Globals& g = G(w);
    setMask(0, 0, 52, 52);
    solid = true;
    contactWith(oSaidaFase::typeId());
    contactWith(oMonte::typeId());
    contactWith(oPlayerArrows2::typeId());
    contactWith(oParede::typeId());

    g.mudaSprite = 0;
    tocaSomFinal = 0;
    // abrePortao sets this to 0 when the last goal is covered, so a new level has to allow pushing
    // again.
    g.moveCaixa = 1;
    colidiuDireita = colidiuEsquerda = colidiuCima = colidiuBaixo = 0;
    caixaVoltando = 0;
    personagemSelecionado = w.sprite(g.jogadorUm == "menino" ? "sPlayer" : "sPlayer2");
    sprite = personagemSelecionado;
    imageIndex = 0;
    imageSpeed = 0.3;
    mPressedRestartCount = 0;
    mPressedUndoCount = 0;
    g.habilitaUndo = 1;
    g.liberaUndo = 0;
    // The step number and both tables are reset together; a leftover step number would point into
    // an emptied history.
    g.undoAtual = 0;
    g.undoInfinito = 0;
    g.playerUmPos.limpa();
    g.caixa.limpa();
    scr_configura_controle(w, *this);
    g.touchControls = carregaTouchControls(w);
    comecaJogo = 0;
    controla_key_right = controla_key_left = controla_key_down = controla_key_up = 0;
    controla_key_pause = controla_key_modo = controla_key_desfaz = 0;
    // Drops keys and pointer state carried over from the previous scene, so that they do not move
    // the player here.
    scr_limpa_teclas_movimento(w, true, true);
    g.gameOver = 0;
    // Player 2 looks for its cell once the whole layout stands: at this creation the cells
    // after player 1 in the layout (its right, the rows below) are not built yet.
    if (g.playerMode == "twoPlayersOne") alarm[kAlarmeJogadorDois] = 1;
}

void oPlayerArrows::onAlarm(eng::World& w, int index) {
    if (index == kAlarmeJogadorDois) scr_cria_jogador_dois(w);
}

void oPlayerArrows::onStep(eng::World& w) {
    // The direction is taken from the speed as it stands now, after the keys have been handled. If
    // the player has stopped again, the mark is dropped and no step is recorded.
    if (passoPendente) {
        passoPendente = false;
        const DirecaoPasso d = direcaoDaVelocidade(hspeed, vspeed);
        if (d != DirecaoPasso::parada) scr_grava_passo(w, *this, d);
    }
    funil(w);
    jogadorAtualizaCaixas(w, *this, G(w).caixa);
}

// Sets the frames of the on-screen keys, then feeds the gamepad into the keyboard, so the key
// handlers serve both devices.
void oPlayerArrows::funil(eng::World& w) {
    Globals& g = G(w);
    eng::Keyboard& kb = w.keyboard();
    if (oControl* c = w.first<oControl>()) {
        c->s_control = g.touchControls ? 0 : 1;
        if (g.touchControls) {
            c->s_left = kb.held(Key::A);
            c->s_right = kb.held(Key::D);
            c->s_up = kb.held(Key::W);
            c->s_down = kb.held(Key::S);
            c->s_t = kb.held(Key::T);
            // Undo shows frame 0 while it is released and boxes may move, and frame 2 otherwise,
            // for example after the gate has opened.
            c->s_z = g.liberaUndo == 1 && g.moveCaixa == 1 ? 0 : 2;
            // One player gives frame 0, two players give 1, and any other mode gives 2, which is
            // also a mode that P leaves unchanged.
            c->s_p = g.playerMode == "onePlayer" ? 0 : g.playerMode == "twoPlayersOne" ? 1 : 2;
        }
    }

    const eng::Gamepads& gp = w.gamepads();
    const double eixoH = gp.axis(pad, PadAxis::LeftH), eixoV = gp.axis(pad, PadAxis::LeftV);
    // Stick and directional pad are merged, so either one is enough to walk.
    const bool direita = eixoH > 0 || gp.held(pad, PadButton::PadRight);
    const bool esquerda = eixoH < 0 || gp.held(pad, PadButton::PadLeft);
    const bool baixo = eixoV > 0 || gp.held(pad, PadButton::PadDown);
    const bool cima = eixoV < 0 || gp.held(pad, PadButton::PadUp);
    // A press of Start is one press of Enter, pressed and let go like P: a Start still held
    // from closing the pause (the funnel slept through its press) must not open it again, and
    // an Enter held through the pause would swallow the keyboard's Enter that closes it.
    const bool start = gp.pressed(pad, PadButton::Start);
    const bool select = gp.held(pad, PadButton::Select);
    const bool selectDesceu = gp.pressed(pad, PadButton::Select);
    const bool botaoB = gp.pressed(pad, PadButton::Face2);
    const bool botaoY = gp.pressed(pad, PadButton::Face4);
    const bool ombro = gp.pressed(pad, PadButton::ShoulderL);

    // Each key has its own controla field, which keeps the state of one binding apart from the
    // others.
    funilTecla(w, esquerda, Key::A, controla_key_left);
    funilTecla(w, direita, Key::D, controla_key_right);
    funilTecla(w, baixo, Key::S, controla_key_down);
    funilTecla(w, cima, Key::W, controla_key_up);
    funilTecla(w, start, Key::Enter, controla_key_pause);
    funilTecla(w, botaoY, Key::P, controla_key_modo);
    // Calls directly what releasing T calls, but not once the level is over.
    if (botaoB && g.gameOver == 0) scr_reinicia_imediato(w);
    funilTecla(w, ombro, Key::Z, controla_key_desfaz);
    // A hold of Select is one press of Backspace: the back action clears the key, and
    // pressing it again every frame would leave the level once per frame.
    if (selectDesceu) {
        kb.simulatePress(Key::Backspace);
        w.log().write("Controle pressionou a tecla 8");
    } else if (!select && kb.held(Key::Backspace)) {
        kb.simulateRelease(Key::Backspace);
    }
}

void oPlayerArrows::onContact(eng::World& w, eng::Instance& other) {
    Globals& g = G(w);
    if (other.is<oSaidaFase>()) {
        scr_conclui_fase(w, *this, other);
    } else if (other.is<oMonte>()) {
        // Boxes can no longer be pushed after the level has ended or the gate has opened.
        if (g.gameOver != 0 || g.moveCaixa == 0) return;
        // The squeeze is examined before the push, while the speeds are still those the contact
        // began with. It needs two players, so it is skipped when player 1 is alone.
        if (w.exists<oPlayerArrows2>()) apertaSqueeze(w, other);
        jogadorEmpurra(w, *this, lado(w), other);
    } else if (other.is<oPlayerArrows2>()) {
        jogadorContatoOutro(w, *this, lado(w));
    } else if (other.is<oParede>()) {
        hspeed = vspeed = 0;
    }
}

// A box pushed by player 1 and held by player 2 in mid-move: once no movement key is held,
// both players and the box go back to where they came from.
void oPlayerArrows::apertaSqueeze(eng::World& w, eng::Instance&) {
    Globals& g = G(w);
    oPlayerArrows2* p2 = w.first<oPlayerArrows2>();
    if (!p2) return;
    eng::Keyboard& kb = w.keyboard();
    // One row per direction: the member flag, whether player 1 is heading that way, the unit
    // vector and the log line. The flag is a reference, so a squeeze noticed in one contact can be
    // resolved in a later one.
    struct Lado { int& flag; bool pedido; double dx, dy; const char* linha; };
    Lado lados[] = {
        {colidiuDireita, kb.held(Key::D) || hspeed > 0, 1, 0, "Caixa indo pra direita bloqueada"},
        {colidiuEsquerda, kb.held(Key::A) || hspeed < 0, -1, 0, "Caixa indo pra esquerda bloqueada"},
        {colidiuCima, kb.held(Key::W) || vspeed < 0, 0, -1, "Caixa indo pra cima bloqueada"},
        {colidiuBaixo, kb.held(Key::S) || vspeed > 0, 0, 1, "Caixa indo pra baixo bloqueada"},
    };
    if (!eng::World::aligned(*this)) {
        for (Lado& l : lados) {
            // The probe lies just past the neighbouring cell's start. With player 1 at x = 100, a
            // box at 152 and player 2 at 204, it covers 153 to 205 and so reaches one pixel into
            // player 2 behind the box.
            if (l.pedido && boxAt(x + 53 * l.dx, y + 53 * l.dy).overlaps(p2->box())) {
                l.flag = 1;
                w.log().write(l.linha);
            }
        }
    }
    for (Lado& l : lados) {
        // While a movement key is held the flag stays set, and a later contact tries again.
        if (l.flag != 1 || algumaTeclaMovimento(w)) continue;
        const bool horizontal = l.dx != 0;
        // Looks through one player's box table for boxes touching that player on the given side,
        // sends the box back and blanks its recorded step.
        auto mandaDeVolta = [&](eng::Instance& jogador, TabelaCaixas& tabela, int passo, double dx, double dy,
                                const char* linha) {
            // Shifted by one pixel, because a box that merely touches the player would not overlap
            // it.
            const eng::Box sonda = jogador.boxAt(jogador.x + dx, jogador.y + dy);
            for (std::size_t i = 0; i < tabela.caixas.size(); ++i) {
                oMonte* caixa = w.get<oMonte>(tabela.caixas[i]);
                if (!caixa || !sonda.overlaps(caixa->box())) continue;
                // Both calls below can find the same box, once from each side. The first sets it
                // moving and raises caixaVoltando; the second just lowers it, so the box is not
                // launched again with player 2's speed.
                if (caixaVoltando == 0) {
                    // The box gets the reverse of the player's speed on the squeezed axis and
                    // keeps its own on the other: a player moving right at 4 sends it off at -4.
                    const double v = horizontal ? -jogador.hspeed : -jogador.vspeed;
                    caixa->anda(horizontal ? v : caixa->hspeed, horizontal ? caixa->vspeed : v);
                    caixaVoltando = 1;
                } else {
                    caixaVoltando = 0;
                }
                // Column 0 holds the list of boxes, so with no step recorded yet there is nothing
                // to overwrite.
                if (passo > 0) tabela.set(i, passo, DirecaoPasso::parada);
                w.log().write(linha);
            }
        };
        // Both calls must come before the speeds change below, since they read each player's speed
        // to find the way back.
        mandaDeVolta(*this, g.caixa, g.undoAtual, l.dx, l.dy, "Caixa bateu no jogador 2 e está voltando");
        mandaDeVolta(*p2, g.caixaDois, g.undoAtualDois, -l.dx, -l.dy, "Caixa bateu no jogador 1 e está voltando");
        // Player 2 takes player 1's former speed, as it was pushing from the opposite side. With h
        // = 4, player 1 leaves at -4 and player 2 at 4.
        const double h = hspeed, v = vspeed;
        hspeed = -h;
        vspeed = -v;
        p2->hspeed = h;
        p2->vspeed = v;
        // The cancelled step becomes a standstill in both histories, matching the boxes, so an
        // undo does not replay a move that was taken back.
        if (g.undoAtual > 0) g.playerUmPos.set(g.undoAtual, DirecaoPasso::parada);
        if (g.undoAtualDois > 0) g.playerDoisPos.set(g.undoAtualDois, DirecaoPasso::parada);
        l.flag = 0;
    }
}

void oPlayerArrows::onKeyHeld(eng::World& w, eng::Key k) { jogadorTeclaSegura(w, *this, *this, lado(w), k); }

void oPlayerArrows::onGlobalPointerPressed(eng::World& w) { scr_desfaz_passo_toque(w, *this); }

void oPlayerArrows::onSystemNotice(eng::World& w, const eng::SystemNotice& n) { scr_detecta_controle(w, *this, n); }

void oPlayerArrows::onDraw(eng::World& w, eng::Canvas& c) { jogadorDesenha(w, *this, c); }

void oPlayerArrows::onKeyPressed(eng::World& w, eng::Key k) {
    // These act on the press, whereas T acts on its release.
    if (k == Key::Z) scr_desfaz_passo(w, *this);
    else if (k == Key::P) alternaModo(w);
    else if (k == Key::H) alternaTeclasToque(w);
}

void oPlayerArrows::onNoKeyPressed(eng::World& w) { jogadorSemTecla(w, *this, lado(w)); }

void oPlayerArrows::onKeyReleased(eng::World& w, eng::Key k) {
    if (k == Key::T) scr_reinicia_imediato(w);
}

void oPlayerArrows::alternaModo(eng::World& w) {
    Globals& g = G(w);
    // The mode is left alone until both players stand still, so player 2 is neither placed beside
    // a moving player 1 nor removed in mid-move.
    if (hspeed != 0 || vspeed != 0) return;
    if (oPlayerArrows2* p2 = w.first<oPlayerArrows2>(); p2 && (p2->hspeed != 0 || p2->vspeed != 0)) return;
    // This call has already changed and saved the mode, so the test below sees the new one.
    if (!scr_alterna_modo(w)) return;
    if (g.playerMode == "twoPlayersOne") {
        // This may find no free cell; the touch keys for player 2 are added regardless.
        scr_cria_jogador_dois(w);
        if (g.touchControls) scr_adiciona_teclas_toque(w, {GrupoTeclas::jogadorDois});
    } else {
        w.destroyAll<oPlayerArrows2>();
        if (g.touchControls) scr_remove_teclas_toque(w, {GrupoTeclas::jogadorDois});
    }
}

// Flips the touch controls, adds or removes their keys at once and saves the choice. H is in none
// of these lists, so it remains available for switching them back on.
void oPlayerArrows::alternaTeclasToque(eng::World& w) {
    Globals& g = G(w);
    g.touchControls = g.touchControls ? 0 : 1;
    // Player 2's group is included just in two-player mode, the same condition under which
    // alternaModo and oControl add it.
    const bool dois = g.playerMode == "twoPlayersOne";
    auto ini = w.storage().open(kSaveGame);
    if (g.touchControls) {
        if (dois) scr_adiciona_teclas_toque(w, {GrupoTeclas::jogadorUm, GrupoTeclas::T, GrupoTeclas::P,
                                                GrupoTeclas::Enter, GrupoTeclas::jogadorDois});
        else scr_adiciona_teclas_toque(w, {GrupoTeclas::jogadorUm, GrupoTeclas::T, GrupoTeclas::P, GrupoTeclas::Enter});
        ini.writeString("preferencias", "touch", "true");
    } else {
        if (dois) scr_remove_teclas_toque(w, {GrupoTeclas::jogadorUm, GrupoTeclas::T, GrupoTeclas::P,
                                              GrupoTeclas::Enter, GrupoTeclas::jogadorDois});
        else scr_remove_teclas_toque(w, {GrupoTeclas::jogadorUm, GrupoTeclas::T, GrupoTeclas::P, GrupoTeclas::Enter});
        ini.writeString("preferencias", "touch", "false");
    }
    ini.close();
}

} // namespace quabrix
