/*
 * Connects player 1's object to helpers that serve either player: the engine calls the overrides,
 * and lado() bundles this side's settings so that one routine, such as the step recording in
 * undo.cpp, can work for both. The type adds to JogadorComum the counters and flags that belong to
 * this player alone.
 */
#pragma once
// Player 1: W A S D, and the level's duties that concern both players (modes, player 2,
// the on-screen keys, restart).
#include "game/play/jogador.h"

namespace quabrix {

class oPlayerArrows : public eng::Object<oPlayerArrows>, public JogadorComum {
public:
    static constexpr const char* kName = "oPlayerArrows";
    static constexpr int kAlarmeJogadorDois = 0;

    int colidiuDireita = 0, colidiuEsquerda = 0, colidiuBaixo = 0, colidiuCima = 0;
    int caixaVoltando = 0;
    eng::SpriteId personagemSelecionado = eng::kNoSprite;
    int mPressedRestartCount = 0;
    // Must stay public: the free functions in undo.cpp pass it by reference to desfazPasso as the
    // event counter.
    int mPressedUndoCount = 0;
    int controla_key_pause = 0, controla_key_modo = 0;

    // The bundle has to refer to the globals, not copy them, because gravaPasso and desfazPasso
    // change the undo counter and the history through it.
    LadoJogador lado(eng::World& w);

    void onCreate(eng::World& w) override;
    void onAlarm(eng::World& w, int index) override;
    void onStep(eng::World& w) override;
    void onContact(eng::World& w, eng::Instance& other) override;
    void onKeyHeld(eng::World& w, eng::Key k) override;
    void onGlobalPointerPressed(eng::World& w) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;
    void onDraw(eng::World& w, eng::Canvas& c) override;
    void onKeyPressed(eng::World& w, eng::Key k) override;
    void onNoKeyPressed(eng::World& w) override;
    void onKeyReleased(eng::World& w, eng::Key k) override;

private:
    void funil(eng::World& w);
    void apertaSqueeze(eng::World& w, eng::Instance& caixa);
    void alternaModo(eng::World& w);
    void alternaTeclasToque(eng::World& w);
};

} // namespace quabrix
