#pragma once
// The solver's view of a level: the cells boxes and the player may use, neighbours, cells
// from which a lone box can still reach a goal, and push distances to each goal.

#include <array>
#include <cstdint>
#include <vector>

#include "game/layouts/level_rules.h"
#include "tools/solver/solver.h"

namespace quabrix::solver {

struct Bits {
    std::array<std::uint64_t, 3> w{};
    void set(int i) { w[static_cast<unsigned>(i) >> 6] |= std::uint64_t{1} << (i & 63); }
    void reset(int i) { w[static_cast<unsigned>(i) >> 6] &= ~(std::uint64_t{1} << (i & 63)); }
    bool test(int i) const { return (w[static_cast<unsigned>(i) >> 6] >> (i & 63)) & 1; }
    bool intersects(const Bits& o) const {
        return (w[0] & o.w[0]) | (w[1] & o.w[1]) | (w[2] & o.w[2]);
    }
    Bits operator|(const Bits& o) const { return {{w[0] | o.w[0], w[1] | o.w[1], w[2] | o.w[2]}}; }
    Bits operator&(const Bits& o) const { return {{w[0] & o.w[0], w[1] & o.w[1], w[2] & o.w[2]}}; }
    Bits andNot(const Bits& o) const { return {{w[0] & ~o.w[0], w[1] & ~o.w[1], w[2] & ~o.w[2]}}; }
    bool operator==(const Bits& o) const { return w == o.w; }
    // Every cell moved k places up the index (0 < k < 64).
    Bits up(int k) const {
        return {{w[0] << k, (w[1] << k) | (w[0] >> (64 - k)), (w[2] << k) | (w[1] >> (64 - k))}};
    }
    Bits down(int k) const {
        return {{(w[0] >> k) | (w[1] << (64 - k)), (w[1] >> k) | (w[2] << (64 - k)), w[2] >> k}};
    }
    int lowest() const {
        for (int k = 0; k < 3; ++k)
            if (w[static_cast<unsigned>(k)]) return k * 64 + __builtin_ctzll(w[static_cast<unsigned>(k)]);
        return -1;
    }
};

// Directions in the order of the move letters u d l r.
inline constexpr char kWalkLetter[4] = {'u', 'd', 'l', 'r'};
inline constexpr char kPushLetter[4] = {'U', 'D', 'L', 'R'};
inline constexpr int kOpposite[4] = {1, 0, 3, 2};

struct Board {
    int columns = 0, cellCount = 0;
    int offset[4] = {};                 // index step of each direction
    Bits room;                          // cells boxes and the player use while the gate is closed
    Bits walkOpen;                      // where the player walks once the gate is open
    Bits goals, exits;
    std::vector<int> goalList;
    std::vector<std::array<int, 4>> next;   // neighbour in each direction, -1 off the grid
    Bits live;                          // a lone box here can still be pushed onto a goal
    Bits notFirstColumn, notLastColumn;
    std::vector<std::vector<std::uint8_t>> distance;   // [goal][cell] pushes for a lone box, 255 none

    explicit Board(const LevelGrid& level);

    // Cells reachable from `from` over `open` minus `blocked`.
    Bits flood(int from, const Bits& open, const Bits& blocked) const;
    // Shortest walk from one cell to another, as letters; false when there is none.
    bool walk(int from, int to, const Bits& open, const Bits& blocked, std::string& out) const;
    // Shortest walk from a cell to any cell of `targets`; returns the cell reached or -1.
    int walkToAny(int from, const Bits& targets, const Bits& open, const Bits& blocked, std::string& out) const;

    // Every push of one of the n boxes at `cells` (`boxes` as bits) by a player who can stand
    // behind it, onto a free room cell from which a lone box still reaches a goal. Calls
    // f(i, box, dir, to, behind, boxesAfter); f returns true to stop, and so does this.
    template <class CanStand, class F>
    bool forEachPush(const std::uint8_t* cells, int n, const Bits& boxes, CanStand&& canStand, F&& f) const {
        for (int i = 0; i < n; ++i) {
            const int b = cells[i];
            for (int d = 0; d < 4; ++d) {
                const int behind = next[static_cast<std::size_t>(b)][static_cast<std::size_t>(kOpposite[d])];
                const int to = next[static_cast<std::size_t>(b)][static_cast<std::size_t>(d)];
                if (behind < 0 || to < 0 || !canStand(behind)) continue;
                if (!room.test(to) || !live.test(to) || boxes.test(to)) continue;
                Bits after = boxes;
                after.reset(b);
                after.set(to);
                if (f(i, b, d, to, behind, after)) return true;
            }
        }
        return false;
    }
};

}  // namespace quabrix::solver
