/*
 * Turns a level grid into bit sets and neighbour tables, then answers movement questions over
 * them. The constructor fills the neighbours and the closed-gate room first, because the pull
 * search from each goal reads both to work out push distances and live cells. Flooding returns an
 * area without a route, while the walk search goes cell by cell so that it can spell out a
 * shortest path. Neither changes the board, and both take the open and blocked cells from the
 * caller.
 */
#include "tools/solver/board.h"

#include <algorithm>
#include <stdexcept>

namespace quabrix::solver {

Board::Board(const LevelGrid& level) : columns(level.columns), cellCount(level.columns * level.rows) {
    if (cellCount > kMaxCells) throw std::invalid_argument("level grid too large for the solver");
    offset[0] = -columns;
    offset[1] = columns;
    offset[2] = -1;
    offset[3] = 1;
    next.resize(static_cast<std::size_t>(cellCount));
    for (int c = 0; c < cellCount; ++c) {
        const int col = level.column(c), row = level.row(c);
        next[static_cast<std::size_t>(c)] = {row > 0 ? c - columns : -1, row + 1 < level.rows ? c + columns : -1,
                                             col > 0 ? c - 1 : -1, col + 1 < columns ? c + 1 : -1};
    }
    // Shifting a bit set by one index carries the last column of a row into the first column of
    // the next, or back again. flood masks those carries away with these two sets.
    for (int c = 0; c < cellCount; ++c) {
        if (level.column(c) != 0) notFirstColumn.set(c);
        if (level.column(c) != columns - 1) notLastColumn.set(c);
    }
    const auto closed = reachableCells(level, level.player, false);
    const auto open = reachableCells(level, level.player, true);
    for (int c = 0; c < cellCount; ++c) {
        if (closed[static_cast<std::size_t>(c)]) room.set(c);
        if (open[static_cast<std::size_t>(c)]) walkOpen.set(c);
    }
    for (int g : level.goals) {
        goals.set(g);
        goalList.push_back(g);
    }
    for (int e : level.exits) exits.set(e);

    // 255 means that no push sequence was found, so the search below caps real distances at 254 to
    // keep the two apart.
    distance.assign(goalList.size(), std::vector<std::uint8_t>(static_cast<std::size_t>(cellCount), 255));
    std::vector<int> queue;
    for (std::size_t gi = 0; gi < goalList.size(); ++gi) {
        auto& dist = distance[gi];
        const int goal = goalList[gi];
        if (!room.test(goal)) continue;
        queue.assign(1, goal);
        dist[static_cast<std::size_t>(goal)] = 0;
        for (std::size_t qi = 0; qi < queue.size(); ++qi) {
            const int c = queue[qi];
            for (int d = 0; d < 4; ++d) {
                // Pulling the box from c to n1 leaves the player at n2: the push back is possible.
                const int n1 = next[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)];
                if (n1 < 0 || !room.test(n1) || dist[static_cast<std::size_t>(n1)] != 255) continue;
                const int n2 = next[static_cast<std::size_t>(n1)][static_cast<std::size_t>(d)];
                if (n2 < 0 || !room.test(n2)) continue;
                dist[static_cast<std::size_t>(n1)] =
                    static_cast<std::uint8_t>(std::min(254, dist[static_cast<std::size_t>(c)] + 1));
                queue.push_back(n1);
            }
        }
        for (int c = 0; c < cellCount; ++c)
            if (dist[static_cast<std::size_t>(c)] != 255) live.set(c);
    }
}

Bits Board::flood(int from, const Bits& open, const Bits& blocked) const {
    // Grows the area by one step in every direction at a time, all cells at once.
    const Bits free = open.andNot(blocked);
    Bits area;
    area.set(from);
    for (;;) {
        const Bits grown =
            (area | (area.up(1) & notFirstColumn) | (area.down(1) & notLastColumn) | area.up(columns) | area.down(columns)) &
            free;
        // Adding the old area back keeps the start cell even if it is blocked or not open. The set
        // can then only grow, so the loop ends once a round adds nothing.
        const Bits next = grown | area;
        if (next == area) return area;
        area = next;
    }
}

int Board::walkToAny(int from, const Bits& targets, const Bits& open, const Bits& blocked, std::string& out) const {
    std::vector<int> cameBy(static_cast<std::size_t>(cellCount), -1);
    std::vector<int> queue{from};
    // 4 marks the start as visited without naming a direction. The trace back stops at the start,
    // so 4 never indexes kWalkLetter.
    cameBy[static_cast<std::size_t>(from)] = 4;
    // A start that is already a target gives an empty walk, and it is not tested against open or
    // blocked.
    int found = targets.test(from) ? from : -1;
    for (std::size_t qi = 0; qi < queue.size() && found < 0; ++qi) {
        const int c = queue[qi];
        for (int d = 0; d < 4 && found < 0; ++d) {
            const int n = next[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)];
            if (n < 0 || cameBy[static_cast<std::size_t>(n)] >= 0 || !open.test(n) || blocked.test(n)) continue;
            cameBy[static_cast<std::size_t>(n)] = d;
            queue.push_back(n);
            if (targets.test(n)) found = n;
        }
    }
    if (found < 0) return -1;
    std::string path;
    for (int c = found; c != from;) {
        const int d = cameBy[static_cast<std::size_t>(c)];
        path.push_back(kWalkLetter[d]);
        c -= offset[d];
    }
    // The letters were gathered from the found cell backwards, so they are appended in reverse.
    // Text already in out stays, and a failed search leaves it untouched.
    out.append(path.rbegin(), path.rend());
    return found;
}

bool Board::walk(int from, int to, const Bits& open, const Bits& blocked, std::string& out) const {
    Bits target;
    target.set(to);
    return walkToAny(from, target, open, blocked, out) == to;
}

}  // namespace quabrix::solver
