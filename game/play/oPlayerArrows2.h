/*
 * Declares the second player as an engine object on top of JogadorComum, with the same lado()
 * arrangement as player 1 but without the handlers for alarms and released keys.
 */
#pragma once
// Player 2 in the two-players-on-one-device mode: the arrow keys, U to undo.
#include "game/play/jogador.h"

namespace quabrix {

class oPlayerArrows2 : public eng::Object<oPlayerArrows2>, public JogadorComum {
public:
    static constexpr const char* kName = "oPlayerArrows2";

    eng::SpriteId personagemSelecionado = eng::kNoSprite;
    // Handed by reference to the undo event, so undo.cpp needs it public.
    int mPressedUndoDoisCount = 0;

    LadoJogador lado(eng::World& w);

    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
    void onContact(eng::World& w, eng::Instance& other) override;
    void onKeyHeld(eng::World& w, eng::Key k) override;
    void onGlobalPointerPressed(eng::World& w) override;
    void onSystemNotice(eng::World& w, const eng::SystemNotice& n) override;
    void onDraw(eng::World& w, eng::Canvas& c) override;
    void onKeyPressed(eng::World& w, eng::Key k) override;
    void onNoKeyPressed(eng::World& w) override;

private:
    // Called in every onStep, after a pending move has been recorded.
    void funil(eng::World& w);
};

} // namespace quabrix
