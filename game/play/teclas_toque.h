#pragma once
// The on-screen touch keys of a level, in groups.
#include <initializer_list>

#include "engine/core/world.h"

namespace quabrix {

enum class GrupoTeclas { H, jogadorUm, T, P, Enter, jogadorDois };

// The overlay layer is the view: 16 by 10 cells.
constexpr double kLarguraSobreposicao = 832;
constexpr double kAlturaSobreposicao = 520;

// Adds the keys of the listed groups (in the fixed order H, player 1, T, P, Enter, player 2)
// and keeps each handle in its global.
void scr_adiciona_teclas_toque(eng::World& w, std::initializer_list<GrupoTeclas> grupos);
// Deletes the keys whose handles the globals of the listed groups hold.
void scr_remove_teclas_toque(eng::World& w, std::initializer_list<GrupoTeclas> grupos);

} // namespace quabrix
