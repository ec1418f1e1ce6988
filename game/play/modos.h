#pragma once
// Player set-up and the level keys of player 1: modes, player 2, restart at once.
#include <array>

#include "engine/core/world.h"
#include "engine/input/keys.h"

namespace quabrix {

// The eight movement keys of both players, in this order.
constexpr std::array<eng::Key, 8> teclasMovimento{eng::Key::Left, eng::Key::Right, eng::Key::Up,
                                                  eng::Key::Down, eng::Key::W,    eng::Key::A,
                                                  eng::Key::S,    eng::Key::D};

bool algumaTeclaMovimento(eng::World& w);   // any of the eight held

// "onePlayer" <-> "twoPlayersOne", saved under "modo"; any other mode is left alone.
// Returns true when the mode changed.
bool scr_alterna_modo(eng::World& w);
// Player 2 beside player 1: right, left, below, above, the first free cell without a box.
void scr_cria_jogador_dois(eng::World& w);
// Clears the movement keys; then optionally all keyboard and pointer state; then
// optionally simulates the release of A, S, D, W, Left, Right, Down, Up.
void scr_limpa_teclas_movimento(eng::World& w, bool tudo, bool solta);
// Restarts the level at once, without the fade; counts on player 1's restart counter.
void scr_reinicia_imediato(eng::World& w);

} // namespace quabrix
