// Measures of a level that predict how hard a person finds it, beside the fewest pushes.
#include <algorithm>
#include <cstring>
#include <map>
#include <queue>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tools/solver/board.h"
#include "tools/solver/solver.h"

namespace quabrix::solver {

namespace {

// Sorted box cells and the lowest cell of the player's area: one position as a person sees it.
struct Position {
    std::uint8_t boxes[kMaxBoxes];
    std::uint8_t player;
    // Raw bytes can be compared because the struct holds nothing but bytes, so it has no padding,
    // and the unused box slots are filled with 255.
    bool operator==(const Position& o) const { return std::memcmp(this, &o, sizeof(Position)) == 0; }
};

struct PositionHash {
    std::size_t operator()(const Position& p) const {
        std::uint64_t h = 0xcbf29ce484222325ULL;
        for (std::size_t i = 0; i < sizeof p; ++i) h = (h ^ reinterpret_cast<const std::uint8_t*>(&p)[i]) * 0x100000001b3ULL;
        return static_cast<std::size_t>(h);
    }
};

}  // namespace

// Expands the position with the smallest distance sum first, however many pushes led to it, and
// returns the number of expansions needed to find a finishing push. No boxes, too many boxes, an
// exhausted queue and a spent budget all return cap, so cap alone does not tell them apart.
std::size_t greedyEffort(const LevelGrid& level, std::size_t cap) {
    const int n = static_cast<int>(level.boxes.size());
    if (n == 0 || n > kMaxBoxes) return cap;
    const Board board(level);
    // Adds up the distance from each box to its nearest goal; two boxes may count the same goal.
    // Boxes 3 and 5 away from their nearest goals give 8.
    auto distanceLeft = [&](const Position& p) {
        int sum = 0;
        for (int i = 0; i < n; ++i) {
            int best = 255;
            for (const auto& dist : board.distance) best = std::min<int>(best, dist[p.boxes[i]]);
            sum += best;
        }
        return sum;
    };
    auto bitsOf = [&](const Position& p) {
        Bits b;
        for (int i = 0; i < n; ++i) b.set(p.boxes[i]);
        return b;
    };
    struct Entry {
        int h;
        std::uint64_t order;
        Position position;
        // priority_queue pops its largest entry, so the comparison is reversed: the smallest h
        // comes out first, and among equals the oldest.
        bool operator<(const Entry& o) const { return h != o.h ? h > o.h : order > o.order; }
    };
    Position start{};
    std::memset(&start, 255, sizeof start);
    std::transform(level.boxes.begin(), level.boxes.end(), start.boxes, [](int c) { return static_cast<std::uint8_t>(c); });
    std::sort(start.boxes, start.boxes + n);
    start.player = static_cast<std::uint8_t>(board.flood(level.player, board.room, bitsOf(start)).lowest());
    std::unordered_set<Position, PositionHash> seen{start};
    std::priority_queue<Entry> open;
    std::uint64_t order = 0;
    open.push(Entry{distanceLeft(start), order++, start});
    std::size_t expanded = 0;
    while (!open.empty() && expanded < cap) {
        const Position here = open.top().position;
        open.pop();
        ++expanded;
        const Bits boxes = bitsOf(here);
        const Bits reach = board.flood(here.player, board.room, boxes);
        const auto canStand = [&](int c) { return reach.test(c); };
        const bool solved = board.forEachPush(here.boxes, n, boxes, canStand, [&](int i, int b, int, int to, int,
                                                                                 const Bits& after) {
            Position child = here;
            child.boxes[i] = static_cast<std::uint8_t>(to);
            std::sort(child.boxes, child.boxes + n);
            // Covering the goals ends the pushing, so this child counts only if the player, now on
            // the cell the box left, can walk out. If not, it is dropped without being queued.
            if ((after & board.goals) == after) return board.flood(b, board.walkOpen, after).intersects(board.exits);
            child.player = static_cast<std::uint8_t>(board.flood(b, board.room, after).lowest());
            // Positions are marked when queued rather than when expanded, so none enters the queue
            // twice.
            if (seen.insert(child).second) open.push(Entry{distanceLeft(child), order++, child});
            return false;
        });
        if (solved) return expanded;
    }
    return cap;
}

// Pushes of boxes 0, 0, 1, 2, 1 give 2 parts: box 0 is finished after the second push, while the
// spans of boxes 1 and 2 overlap. No pushes give 0.
int independentParts(const std::vector<int>& boxOfPush) {
    // A cut after push k holds when every box's last push comes before every other box's first
    // push after it: a box's first and last push must not straddle the cut.
    std::map<int, std::pair<std::size_t, std::size_t>> span;
    for (std::size_t k = 0; k < boxOfPush.size(); ++k) {
        // try_emplace leaves an existing entry alone, so first stays at the box's first push.
        auto [it, fresh] = span.try_emplace(boxOfPush[k], k, k);
        it->second.second = k;
    }
    int parts = boxOfPush.empty() ? 0 : 1;
    for (std::size_t k = 1; k < boxOfPush.size(); ++k) {
        bool straddles = false;
        for (const auto& [box, s] : span)
            if (s.first < k && s.second >= k) straddles = true;
        if (!straddles) ++parts;
    }
    return parts;
}

}  // namespace quabrix::solver
