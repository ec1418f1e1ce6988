#pragma once
// What the goal tiles of both looks share: covering, uncovering and opening the gate.
#include "engine/core/world.h"

namespace quabrix {

// The last uncovered tile of a look is covered: boxes freeze, the gate opens, the arrow shows.
void abrePortao(eng::World& w);

// A box standing aligned on an uncovered tile covers it; a box moving off a covered tile
// uncovers it. Each swaps the tile for the other one of its look.
template <class Fechado, class Aberto>
void cobreMeta(eng::World& w, Fechado& tile, eng::Instance& caixa) {
    if (!eng::World::aligned(caixa)) return;
    w.create<Aberto>(tile.x, tile.y);
    if (w.count<Fechado>() == 1) abrePortao(w);
    w.destroy(tile);
}

template <class Aberto, class Fechado>
void descobreMeta(eng::World& w, Aberto& tile, eng::Instance& caixa) {
    if (eng::World::aligned(caixa)) return;
    w.create<Fechado>(tile.x, tile.y);
    w.destroy(tile);
}

// Goal tiles lie on the floor, under everything on the grid.
constexpr int kProfundidadeMeta = 100;

} // namespace quabrix
