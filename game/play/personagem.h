#pragma once
// The character pictures: one sprite family per character.
#include <cstddef>
#include <string>

#include "engine/core/world.h"

namespace quabrix {

enum class Pose {
    parado,                 // standing
    andandoCima, andandoBaixo, andandoDireita, andandoEsquerda,
    empurrandoCima, empurrandoBaixo, empurrandoDireita, empurrandoEsquerda,
};
constexpr std::size_t kPoses = 9;
// Not looked up yet, in a table of pose sprites.
constexpr eng::SpriteId kSpriteAProcurar = eng::kNoSprite - 1;

// The sprite name of a pose: "menina" adds "2" to the base name, anything else is the base.
std::string nomeSpritePersonagem(const std::string& personagem, Pose pose);
// The sprite of that pose for that character ("menino" or "menina").
eng::SpriteId scr_sprite_personagem(eng::World& w, const std::string& personagem, Pose pose);

} // namespace quabrix
