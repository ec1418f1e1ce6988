/*
 * One control with two looks, chosen again at every draw from the global playerMode. In one-player
 * mode it becomes player 1's animated figure, and in the two-player modes it goes back to the
 * still swap picture. The press handler asks mostraTroca which look is showing, so it depends on
 * the sprite the last draw left.
 */
#include "game/select/oChangePlayer.h"

#include "game/common/globals.h"
#include "game/select/figuras.h"
#include "game/select/oMenuGameMode.h"
#include "game/select/select.h"

namespace quabrix {

void oChangePlayer::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);   // sChangePlayer, frame 0, held
    hasPressedFrame = false;   // pressed only while it shows its own picture
    click = Click::None;       // the swap clicks
    posX = x;
    posY = y;
    posXplayer = x + 10;
    posYplayer = y + 10;
}

bool oChangePlayer::mostraTroca(eng::World& w) const {
    return sprite != eng::kNoSprite && sprite == w.sprite("sChangePlayer");
}

void oChangePlayer::onDraw(eng::World& w, eng::Canvas& c) {
    const std::string& modo = G(w).playerMode;
    if (modo == "onePlayer") {
        // If no figure is found, the sprite already set stays.
        if (auto s = figuraParada(w, G(w).jogadorUm); s != eng::kNoSprite) sprite = s;
        x = posXplayer;
        y = posYplayer;
        imageSpeed = 0.3;
    } else if (modo == "twoPlayersOne" || modo == "twoPlayersTwo") {
        // Only a change of picture resets the frame; a reset at every draw would wipe out the
        // pressed frame set by onPointerPressed.
        if (!mostraTroca(w)) {
            sprite = w.sprite("sChangePlayer");
            imageIndex = 0;
        }
        x = posX;
        y = posY;
        imageSpeed = 0;
    }
    drawSelf(w, c);
}

void oChangePlayer::onPointerPressed(eng::World& w) {
    if (mostraTroca(w)) imageIndex = 1;
}

oMenu* oChangePlayer::menuController(eng::World& w) { return w.first<oMenuGameMode>(); }

void oChangePlayer::perform(eng::World& w) { trocaPersonagens(w); }

} // namespace quabrix
