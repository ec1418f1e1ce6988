#pragma once
// The standing figures of the two characters on the game-mode screen.
#include <string>

#include "engine/core/world.h"

namespace quabrix {

// The idle picture of "menino" or "menina"; kNoSprite for any other value, which leaves a
// figure's picture as it was.
eng::SpriteId figuraParada(eng::World& w, const std::string& personagem);

// Each missing figure at its place, or both removed.
void criaFiguras(eng::World& w);
void removeFiguras(eng::World& w);

} // namespace quabrix
