#pragma once
// What the two drifting clouds share.
#include "engine/core/world.h"

namespace quabrix {

// Clouds drift just above the floor and under every play piece, so that no cloud ever hides a
// player, a box, a goal, the gate or the exit, whatever their rows.
constexpr int kProfundidadeNuvem = 500;

// The cloud's size (its scale and opacity, 0.50..1.00) and its speed (-2, -1, 1 or 2).
double sorteiaTamanho(eng::World& w);
int sorteiaAnda(eng::World& w);
// Turns back while the cloud is beyond either edge of the scene.
void quicaNasBordas(eng::World& w, eng::Instance& nuvem);

} // namespace quabrix
