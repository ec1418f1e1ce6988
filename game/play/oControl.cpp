/*
 * Registers a level's on-screen keys and draws their pictures at fixed places around the overlay's
 * edges. Which keys exist and which pictures show both depend on touchControls and playerMode, so
 * the two methods must agree on those conditions. The s_ fields are frame numbers that are written
 * from outside, by oPlayerArrows::funil among others, and just read here.
 */
#include "game/play/oControl.h"

#include "game/common/globals.h"
#include "game/play/teclas_toque.h"

namespace quabrix {

void oControl::onCreate(eng::World& w) {
    const Globals& g = G(w);
    // The names must stand in the order of the Figura enum, because the loop below stores each
    // sprite under its position.
    static constexpr const char* kNomes[kFiguras] = {"sControl",   "sArrowLeft", "sArrowRight",
                                                     "sArrowUp",   "sArrowDown", "sRecomecar",
                                                     "sPlayerMode", "sUndo",     "sPause"};
    for (int f = 0; f < kFiguras; ++f) figuras_[static_cast<std::size_t>(f)] = w.sprite(kNomes[f]);
    s_control = s_left = s_right = s_up = s_down = s_t = s_p = s_z = 0;
    s_leftTwo = s_rightTwo = s_upTwo = s_downTwo = s_zDois = 0;
    // H is added even with touch controls off, since it is the key that switches them on.
    scr_adiciona_teclas_toque(w, {GrupoTeclas::H});
    if (!g.touchControls) return;
    if (g.playerMode == "twoPlayersOne")
        scr_adiciona_teclas_toque(w, {GrupoTeclas::jogadorUm, GrupoTeclas::T, GrupoTeclas::P, GrupoTeclas::Enter,
                                      GrupoTeclas::jogadorDois});
    else
        scr_adiciona_teclas_toque(w, {GrupoTeclas::jogadorUm, GrupoTeclas::T, GrupoTeclas::P, GrupoTeclas::Enter});
}

void oControl::onDrawOverlay(eng::World& w, eng::Canvas& c) {
    const Globals& g = G(w);
    // Once the level is over none of the keys are drawn.
    if (g.gameOver != 0) return;
    const double W = kLarguraSobreposicao, H = kAlturaSobreposicao;
    auto desenha = [&](Figura f, int frame, double x, double y) {
        c.drawSprite(figuras_[static_cast<std::size_t>(f)], frame, x, y, 1, 1, 0, eng::kWhite, 1);
    };
    desenha(control, s_control, 10, 15);
    // The picture above stays in both settings, and its frame shows which one is active.
    if (!g.touchControls) return;
    desenha(arrowLeft, s_left, 10, H - 150);
    desenha(arrowRight, s_right, 150, H - 150);
    desenha(arrowUp, s_up, 80, H - 220);
    desenha(arrowDown, s_down, 80, H - 80);
    desenha(recomecar, s_t, W - 75, 95);
    desenha(playerMode, s_p, 10, 95);
    desenha(undo, s_z, W / 2 - 165, H - 80);
    // The pause picture has a constant frame, unlike its neighbours.
    desenha(pause, 0, W - 75, 15);
    // Player 2's keys reuse the same arrow and undo sprites, mirrored to the right side with
    // frames of their own.
    if (g.playerMode != "twoPlayersOne") return;
    desenha(arrowLeft, s_leftTwo, W - 220, H - 150);
    desenha(arrowRight, s_rightTwo, W - 80, H - 150);
    desenha(arrowUp, s_upTwo, W - 150, H - 220);
    desenha(arrowDown, s_downTwo, W - 150, H - 80);
    desenha(undo, s_zDois, W / 2 + 95, H - 80);
}

} // namespace quabrix
