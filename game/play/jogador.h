#pragma once
// What both player characters share: walking cell by cell, the blocking rules, pushing,
// the idle stop, the shadow. Each player type supplies its keys and its globals.
#include "engine/core/world.h"
#include "engine/input/keys.h"
#include "game/play/personagem.h"
#include "game/play/undo.h"
#include "game/shell/gamepad.h"

namespace quabrix {

struct Globals;

// The fields the routines of either player reach (the level completion among them).
struct JogadorComum : ControlSetup {
    int tocaSomFinal = 0;
    int comecaJogo = 0;
    int controla_key_right = 0, controla_key_left = 0, controla_key_down = 0, controla_key_up = 0,
        controla_key_desfaz = 0;
    // A move that starts this frame is recorded once, after every key of the frame was heard.
    bool passoPendente = false;
    virtual ~JogadorComum() = default;
};

// Either player, or nullptr for any other instance.
JogadorComum* comoJogador(eng::Instance& i);

// A player's own view of the shared state: its keys, character and history.
struct LadoJogador {
    eng::Key cima, baixo, direita, esquerda;
    eng::TypeId outro;              // the other player's type
    std::string personagem;         // "menino" or "menina", after the player's own fallback
    int& mudaSprite;
    int& undoAtual;
    int& liberaUndo;
    PalavrasPasso& pos;
    TabelaCaixas& caixa;
};

// Handlers shared by both players; `self` is the player instance.
void jogadorTeclaSegura(eng::World& w, eng::Instance& self, JogadorComum& j, const LadoJogador& l, eng::Key k);
void jogadorSemTecla(eng::World& w, eng::Instance& self, const LadoJogador& l);
void jogadorContatoOutro(eng::World& w, eng::Instance& self, const LadoJogador& l);
void jogadorEmpurra(eng::World& w, eng::Instance& self, const LadoJogador& l, eng::Instance& caixa);
void jogadorDesenha(eng::World& w, eng::Instance& self, eng::Canvas& c);
// The box table refresh: column 0 lists every box; steps are recorded once it holds one.
void jogadorAtualizaCaixas(eng::World& w, JogadorComum& j, TabelaCaixas& caixa);
// The direction word of a move along the given speeds.
DirecaoPasso direcaoDaVelocidade(double hspeed, double vspeed);

} // namespace quabrix
