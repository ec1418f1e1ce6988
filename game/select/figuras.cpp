/*
 * Maps a character name to its idle picture and adds or removes the two figures of the game-mode
 * screen, placed relative to the scene's centre. alternaModoJogador calls it when the mode
 * changes.
 */
#include "game/select/figuras.h"

#include "game/play/personagem.h"
#include "game/select/oJogadorDois.h"
#include "game/select/oJogadorUm.h"

namespace quabrix {

eng::SpriteId figuraParada(eng::World& w, const std::string& personagem) {
    if (personagem != "menino" && personagem != "menina") return eng::kNoSprite;
    return scr_sprite_personagem(w, personagem, Pose::parado);
}

void criaFiguras(eng::World& w) {
    const double cx = w.sceneWidth() / 2.0, cy = w.sceneHeight() / 2.0;
    // Each figure is checked separately, so repeated calls create no duplicates.
    if (!w.exists<oJogadorUm>()) w.create<oJogadorUm>(cx - 104, cy + 10);
    if (!w.exists<oJogadorDois>()) w.create<oJogadorDois>(cx + 52, cy + 10);
}

void removeFiguras(eng::World& w) {
    w.destroyAll<oJogadorUm>();
    w.destroyAll<oJogadorDois>();
}

} // namespace quabrix
