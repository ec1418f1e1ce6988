// Drafts levels: a room grown inside the part of the view the on-screen keys and corner
// buttons leave free, a gate in its wall with the exit behind it, goal tiles, and boxes
// placed by pulling them back from the goals. Several pulled-back positions are solved
// forwards and the one that is hardest by the measures that predict difficulty (box changes,
// pushes away from the goals, a greedy try's effort, no falling apart into independent
// parts) is kept; a person picks, orders and dresses the drafts.
//
//   levelgen --seed S --count K --boxes N [--min-pushes A] [--max-pushes B]
//            [--room MIN-MAX] [--pull-states M] [--max-states M] [--min-changes C]
//            [--min-change-rate R] [--min-away A] [--no-split] [--tries T] [--max-width W]

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game/layouts/level_rules.h"
#include "tools/solver/board.h"
#include "tools/solver/difficulty.h"
#include "tools/solver/level_files.h"
#include "tools/solver/solver.h"

using namespace quabrix;
using namespace quabrix::solver;

namespace {

// The grid has 160 cells, so a cell index fits the uint8_t fields of PullKey and leaves 255 free
// as a filler.
constexpr int kCols = 16, kRows = 10, kCell = 52;

struct Params {
    unsigned seed = 1;
    int count = 1, boxes = 2;
    int minPushes = 0, maxPushes = 1000;
    int roomMin = 0, roomMax = 0;
    int minChanges = 0;
    // pullStates bounds the positions stored while pulling back, and maxStates is handed to the
    // solver for each candidate.
    std::size_t pullStates = 1'500'000, maxStates = 3'000'000;
    int attempts = 400;
    int walk = 0;          // pulls per random walk; 0: breadth-first for the deepest state
    int walks = 40;
    bool cluster = false;  // goal tiles close together
    double minChangeRate = 0;   // fewest box changes per push
    int minAway = 0;            // pushes away from every goal tile
    bool noSplit = false;       // refuse solutions that fall apart into one-box parts
    int tries = 6;              // pulled-back positions solved per room
    int maxWidth = 0;           // columns the room may span; 0: as wide as the free view
};

// Marks the cells that keep clear of the buttons, with the same overlap test as
// levels::buttonClearance. Rooms, gates and exits are drawn from these cells, so a draft keeps out
// of the buttons' margins from the start.
std::vector<bool> allowedCells() {
    std::vector<bool> ok(kCols * kRows, false);
    const auto buttons = levels::screenButtons(kCols * kCell, kRows * kCell);
    // The outer ring stays false, which leaves at least one cell around any open cell for gridOf
    // to draw a wall on.
    for (int r = 1; r < kRows - 1; ++r)
        for (int c = 1; c < kCols - 1; ++c) {
            const int x = c * kCell, y = r * kCell;
            bool free = true;
            for (const auto& b : buttons) {
                const auto& k = b.rect;
                if (x < k.x + k.w + b.margin && k.x - b.margin < x + kCell && y < k.y + k.h + b.margin &&
                    k.y - b.margin < y + kCell)
                    free = false;
            }
            ok[static_cast<std::size_t>(r * kCols + c)] = free;
        }
    return ok;
}

// Up, down, left, right, the order Board uses too. Opposite directions differ in the lowest bit,
// which placeGate relies on.
const int kStep[4] = {-kCols, kCols, -1, 1};

int neighbour(int cell, int d) {
    const int c = cell % kCols, r = cell / kCols;
    // Without these tests a step left from cell 16, the start of row 1, would land on cell 15 at
    // the end of row 0.
    if ((d == 0 && r == 0) || (d == 1 && r == kRows - 1) || (d == 2 && c == 0) || (d == 3 && c == kCols - 1)) return -1;
    return cell + kStep[d];
}

// Fills from the first room cell and compares the cells visited with the cells counted. An empty
// room counts as not connected.
bool connected(const std::vector<bool>& room) {
    int start = -1, total = 0;
    for (int i = 0; i < kCols * kRows; ++i)
        if (room[static_cast<std::size_t>(i)]) {
            ++total;
            if (start < 0) start = i;
        }
    if (start < 0) return false;
    std::vector<bool> seen(room.size(), false);
    std::vector<int> stack{start};
    seen[static_cast<std::size_t>(start)] = true;
    int count = 0;
    while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        ++count;
        for (int d = 0; d < 4; ++d) {
            int n = neighbour(c, d);
            if (n >= 0 && room[static_cast<std::size_t>(n)] && !seen[static_cast<std::size_t>(n)]) {
                seen[static_cast<std::size_t>(n)] = true;
                stack.push_back(n);
            }
        }
    }
    return count == total;
}

// A level in the making. growRoom sets the room, placeGate the gate, exit and front, and main the
// goals, boxes and player. Cell fields are indices into the 16 by 10 grid, and -1 means not placed
// yet.
struct Draft {
    std::vector<bool> room;
    int gate = -1, exit = -1, front = -1;   // front: the room cell before the gate
    std::vector<int> goals, boxes;
    int player = -1;
};

// Lays overlapping rectangles until the size is about reached, then carves wall pieces out of the
// result. It returns false when the rectangles fall more than 4 cells short. Placing fewer wall
// pieces than asked is not a failure, so pieces is an upper limit.
bool growRoom(std::mt19937& rng, const std::vector<bool>& allowed, int size, int pieces, int maxWidth, Draft& d) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    d.room.assign(kCols * kRows, false);
    // A narrow room keeps to a window of columns drawn once.
    const int first = maxWidth ? pick(1, std::max(1, kCols - 1 - maxWidth)) : 1;
    // Overlapping rectangles wholly inside the free part of the view.
    int have = 0;
    for (int guard = 0; have < size && guard < 400; ++guard) {
        const int w = pick(3, maxWidth ? std::min(9, maxWidth) : 9), h = pick(2, 5);
        const int c0 = maxWidth ? pick(first, first + maxWidth - w) : pick(1, kCols - 1 - w), r0 = pick(1, kRows - 1 - h);
        // The first rectangle has nothing to overlap, so it passes. Each later one must share a
        // cell with the room, which keeps the room in one piece.
        bool fits = true, touches = have == 0;
        for (int r = r0; r < r0 + h && fits; ++r)
            for (int c = c0; c < c0 + w; ++c) {
                const int cell = r * kCols + c;
                if (!allowed[static_cast<std::size_t>(cell)]) fits = false;
                if (d.room[static_cast<std::size_t>(cell)]) touches = true;
            }
        if (!fits || !touches) continue;
        int added = 0;
        for (int r = r0; r < r0 + h; ++r)
            for (int c = c0; c < c0 + w; ++c) added += !d.room[static_cast<std::size_t>(r * kCols + c)];
        // An overshoot of 4 is allowed here and a shortfall of 4 below, so a size of 30 gives 26
        // to 34 cells before the wall pieces are cut out.
        if (have + added > size + 4) continue;
        for (int r = r0; r < r0 + h; ++r)
            for (int c = c0; c < c0 + w; ++c) d.room[static_cast<std::size_t>(r * kCols + c)] = true;
        have += added;
    }
    if (have < size - 4) return false;
    // Wall pieces inside: single pillars, pairs and corners, keeping the room in one piece
    // and every cell with at least two ways out.
    static const int shapes[][3][2] = {
        {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {1, 0}, {1, 0}}, {{0, 0}, {0, 1}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}},
        {{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {0, 1}, {1, 1}}, {{1, 0}, {0, 1}, {1, 1}},
    };
    for (int placed = 0, guard = 0; placed < pieces && guard < 300; ++guard) {
        const auto& shape = shapes[pick(0, 6)];
        const int c0 = pick(1, kCols - 3), r0 = pick(1, kRows - 3);
        std::vector<int> cells;
        for (const auto& off : shape) {
            const int cell = (r0 + off[1]) * kCols + c0 + off[0];
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
        }
        bool ok = true;
        for (int cell : cells) ok = ok && d.room[static_cast<std::size_t>(cell)];
        if (!ok) continue;
        for (int cell : cells) d.room[static_cast<std::size_t>(cell)] = false;
        ok = connected(d.room);
        // The whole room is scanned, not just the cells by the piece. Rectangles of at least 3 by
        // 2 give each cell two neighbours to begin with, so a cell with fewer can only come from
        // this cut.
        for (int c = 0; c < kCols * kRows && ok; ++c) {
            if (!d.room[static_cast<std::size_t>(c)]) continue;
            int n = 0;
            for (int k = 0; k < 4; ++k) {
                const int nb = neighbour(c, k);
                if (nb >= 0 && d.room[static_cast<std::size_t>(nb)]) ++n;
            }
            if (n < 2) ok = false;
        }
        if (!ok)
            for (int cell : cells) d.room[static_cast<std::size_t>(cell)] = true;
        else
            ++placed;
    }
    return true;
}

// Lists each cell outside the room that could hold a gate with the exit straight behind it, and
// draws one at random. It reads the finished room, so it must follow growRoom, and it returns
// false when no place fits.
bool placeGate(std::mt19937& rng, const std::vector<bool>& allowed, Draft& d) {
    std::vector<std::array<int, 3>> options;
    for (int g = 0; g < kCols * kRows; ++g) {
        if (d.room[static_cast<std::size_t>(g)] || !allowed[static_cast<std::size_t>(g)]) continue;
        int front = -1, n = 0;
        for (int k = 0; k < 4; ++k) {
            int nb = neighbour(g, k);
            if (nb >= 0 && d.room[static_cast<std::size_t>(nb)]) {
                ++n;
                front = k;
            }
        }
        // A gate touching the room on two sides could be entered from either, so exactly one side
        // is required. front holds a direction here, not a cell.
        if (n != 1) continue;
        const int back = front ^ 1;
        const int e = neighbour(g, back);
        if (e < 0 || !allowed[static_cast<std::size_t>(e)] || d.room[static_cast<std::size_t>(e)]) continue;
        bool touches = false;
        for (int k = 0; k < 4; ++k) {
            int nb = neighbour(e, k);
            if (nb >= 0 && d.room[static_cast<std::size_t>(nb)]) touches = true;
        }
        // The exit may not border the room, or it could be reached without the gate. gridOf and
        // levelOf put the marker one row above the exit, so row 0 is ruled out.
        if (touches || e / kCols == 0) continue;
        options.push_back({g, e, neighbour(g, front)});
    }
    if (options.empty()) return false;
    auto o = options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(rng)];
    d.gate = o[0];
    d.exit = o[1];
    d.front = o[2];
    return true;
}

// The draft written as a level grid, walls around the room and the exit, the rest outside.
std::vector<std::string> gridOf(const Draft& d) {
    std::vector<std::string> rows(kRows, std::string(kCols, '~'));
    auto set = [&](int cell, char ch) { rows[static_cast<std::size_t>(cell / kCols)][static_cast<std::size_t>(cell % kCols)] = ch; };
    std::vector<bool> open = d.room;
    open[static_cast<std::size_t>(d.gate)] = open[static_cast<std::size_t>(d.exit)] = true;
    for (int c = 0; c < kCols * kRows; ++c) {
        if (open[static_cast<std::size_t>(c)]) continue;
        const int col = c % kCols, row = c / kCols;
        bool near = false;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int rr = row + dr, cc = col + dc;
                if (rr >= 0 && rr < kRows && cc >= 0 && cc < kCols && open[static_cast<std::size_t>(rr * kCols + cc)]) near = true;
            }
        if (near) set(c, '#');
    }
    for (int c = 0; c < kCols * kRows; ++c)
        if (d.room[static_cast<std::size_t>(c)]) set(c, '-');
    for (int g : d.goals) set(g, '.');
    for (int b : d.boxes) set(b, std::count(d.goals.begin(), d.goals.end(), b) ? '*' : '$');
    if (d.player >= 0) set(d.player, std::count(d.goals.begin(), d.goals.end(), d.player) ? '+' : '@');
    // The marker sits one row above the exit. If the gate is at 70 and the exit at 86, it falls on
    // the gate itself, and the gate gets the small letter instead of a separate F. It cannot hit a
    // room cell, because placeGate keeps the exit from bordering the room.
    const int marker = d.exit - kCols;
    set(d.gate, marker == d.gate ? 'g' : 'G');
    if (marker != d.gate) set(marker, 'F');
    set(d.exit, 'X');
    return rows;
}

// Builds the draft as a grid in memory for Board and the solver, without going through text and
// parsing. The gate and exit must be set, and cells outside the room become walls.
LevelGrid levelOf(const Draft& d) {
    LevelGrid g;
    g.cells.assign(kCols * kRows, CellKind::Wall);
    for (int c = 0; c < kCols * kRows; ++c)
        if (d.room[static_cast<std::size_t>(c)]) g.cells[static_cast<std::size_t>(c)] = CellKind::Floor;
    g.cells[static_cast<std::size_t>(d.gate)] = CellKind::Gate;
    g.cells[static_cast<std::size_t>(d.exit)] = CellKind::Exit;
    g.gate = d.gate;
    g.exits = {d.exit};
    g.marker = d.exit - kCols;
    g.goals = d.goals;
    g.boxes = d.boxes;
    g.player = d.player;
    return g;
}

// One position of the pull search. Equality and hashing read the raw bytes, so equal positions
// need equal bytes: boxes sorted, unused slots filled with 255, and the player given as the lowest
// cell of the area it can reach.
struct PullKey {
    std::uint8_t boxes[kMaxBoxes];
    std::uint8_t player;
    bool operator==(const PullKey& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

// Stores positions without duplicates. keys and depth run in parallel, and table is a hash index
// into them that holds a position's index plus 1, so 0 marks a free slot.
struct PullSearch {
    const Board& board;
    int n;
    std::vector<PullKey> keys;
    std::vector<std::uint16_t> depth;
    std::vector<std::uint32_t> table;

    std::uint64_t hash(const PullKey& k) const {
        std::uint64_t h = 1469598103934665603ULL;
        for (std::size_t i = 0; i < sizeof k; ++i) h = (h ^ reinterpret_cast<const std::uint8_t*>(&k)[i]) * 1099511628211ULL;
        return h ^ (h >> 29);
    }
    // Adds a position unless it is known, and returns whether it was new. A repeat keeps its first
    // depth, which in a breadth-first search is the smallest.
    bool add(const PullKey& k, int dep) {
        // At most half the slots are used, so probing meets a free one. The table starts at 65536
        // slots and doubles when the 32769th key arrives. Its size stays a power of two, which the
        // mask needs.
        if ((keys.size() + 1) * 2 > table.size()) {
            std::vector<std::uint32_t> old = std::move(table);
            table.assign(old.empty() ? 1u << 16 : old.size() * 2, 0);
            for (auto s : old)
                if (s) {
                    std::size_t i = hash(keys[s - 1]) & (table.size() - 1);
                    while (table[i]) i = (i + 1) & (table.size() - 1);
                    table[i] = s;
                }
        }
        std::size_t i = hash(k) & (table.size() - 1);
        while (table[i]) {
            if (keys[table[i] - 1] == k) return false;
            i = (i + 1) & (table.size() - 1);
        }
        keys.push_back(k);
        depth.push_back(static_cast<std::uint16_t>(dep));
        table[i] = static_cast<std::uint32_t>(keys.size());
        return true;
    }
};

// Boxes are interchangeable, and sorting gives two positions that differ in box order the same
// key.
void sortBoxes(std::uint8_t (&boxes)[kMaxBoxes], int n) {
    for (int i = 1; i < n && i < kMaxBoxes; ++i)
        for (int j = i; j > 0 && boxes[j] < boxes[j - 1]; --j) std::swap(boxes[j], boxes[j - 1]);
}

Bits bitsOf(const PullKey& k, int n) {
    Bits b;
    // Stops at n because the filler 255 would address a fourth word, and Bits has three.
    for (int i = 0; i < n; ++i) b.set(k.boxes[i]);
    return b;
}

// Breadth-first over pulls from the solved position; returns up to `tries` states, a deepest
// one first, then others drawn from the deepest third.
std::vector<std::size_t> pullBack(PullSearch& s, const Draft& d, std::size_t limit, int tries, std::mt19937& rng) {
    PullKey root{};
    std::memset(&root, 255, sizeof root);
    std::vector<int> goals = d.goals;
    std::sort(goals.begin(), goals.end());
    std::transform(goals.begin(), goals.end(), root.boxes, [](int c) { return static_cast<std::uint8_t>(c); });
    const Bits goalBits = bitsOf(root, s.n);
    // The player's exact cell does not matter for the pulls open to it, so the lowest cell stands
    // for the whole area, and positions that differ only within it count as one.
    root.player = static_cast<std::uint8_t>(s.board.flood(d.front, s.board.room, goalBits).lowest());
    s.add(root, 0);
    // keys is the queue as well, since add appends in order of depth. The limit is tested before a
    // position is expanded, so the last expansion can go a little past it.
    for (std::size_t qi = 0; qi < s.keys.size() && s.keys.size() < limit; ++qi) {
        // Copied, not referenced: add can reallocate keys while this position is being expanded.
        const PullKey key = s.keys[qi];
        const int dep = s.depth[qi];
        const Bits boxes = bitsOf(key, s.n);
        const Bits reach = s.board.flood(key.player, s.board.room, boxes);
        for (int i = 0; i < s.n; ++i) {
            const int b = key.boxes[i];
            for (int dir = 0; dir < 4; ++dir) {
                // The player stands at p beside the box and steps back to p2, drawing the box from
                // b to p. Forwards this is a push from p to b by a player at p2.
                const int p = s.board.next[static_cast<std::size_t>(b)][static_cast<std::size_t>(dir)];
                if (p < 0 || !reach.test(p)) continue;
                const int p2 = s.board.next[static_cast<std::size_t>(p)][static_cast<std::size_t>(dir)];
                if (p2 < 0 || !s.board.room.test(p2) || boxes.test(p2)) continue;
                PullKey child = key;
                child.boxes[i] = static_cast<std::uint8_t>(p);
                sortBoxes(child.boxes, s.n);
                Bits cb = boxes;
                cb.reset(b);
                cb.set(p);
                bool all = true;
                for (int k = 0; k < s.n; ++k)
                    if (!goalBits.test(child.boxes[k])) all = false;
                if (all) continue;   // forwards the boxes would freeze here
                // The area is filled anew from p2 because the moved box may have cut the player
                // off from cells it could reach before.
                child.player = static_cast<std::uint8_t>(s.board.flood(p2, s.board.room, cb).lowest());
                s.add(child, dep + 1);
            }
        }
    }
    const int best = *std::max_element(s.depth.begin(), s.depth.end());
    std::vector<std::size_t> deepest, deep;
    for (std::size_t i = 0; i < s.depth.size(); ++i) {
        if (s.depth[i] == best) deepest.push_back(i);
        // For a greatest depth of 30 this takes depths from 20 up. The deepest positions are
        // included, so deep is not empty.
        if (s.depth[i] * 3 >= best * 2) deep.push_back(i);
    }
    std::vector<std::size_t> picked{deepest[std::uniform_int_distribution<std::size_t>(0, deepest.size() - 1)(rng)]};
    for (int t = 1; t < tries; ++t) picked.push_back(deep[std::uniform_int_distribution<std::size_t>(0, deep.size() - 1)(rng)]);
    return picked;
}

// Random walks of pulls, each leaning towards pulls that take a box further from the goal
// tiles; keeps the position with the largest push bound met on any walk.
std::size_t pullWalks(PullSearch& s, const Draft& d, int length, int walks, std::mt19937& rng) {
    PullKey root{};
    std::memset(&root, 255, sizeof root);
    std::vector<int> goals = d.goals;
    std::sort(goals.begin(), goals.end());
    std::transform(goals.begin(), goals.end(), root.boxes, [](int c) { return static_cast<std::uint8_t>(c); });
    const Bits goalBits = bitsOf(root, s.n);
    root.player = static_cast<std::uint8_t>(s.board.flood(d.front, s.board.room, goalBits).lowest());
    auto nearest = [&](int cell) {
        int best = 255;
        for (const auto& dist : s.board.distance) best = std::min<int>(best, dist[static_cast<std::size_t>(cell)]);
        return best;
    };
    PullKey best = root;
    int bestScore = -1;
    std::uniform_real_distribution<double> u(0, 1);
    for (int w = 0; w < walks; ++w) {
        PullKey key = root;
        for (int step = 0; step < length; ++step) {
            const Bits boxes = bitsOf(key, s.n);
            const Bits reach = s.board.flood(key.player, s.board.room, boxes);
            struct Move { int i, p, p2, gain; };
            std::vector<Move> moves;
            for (int i = 0; i < s.n; ++i) {
                const int b = key.boxes[i];
                for (int dir = 0; dir < 4; ++dir) {
                    const int pc = s.board.next[static_cast<std::size_t>(b)][static_cast<std::size_t>(dir)];
                    if (pc < 0 || !reach.test(pc)) continue;
                    const int p2 = s.board.next[static_cast<std::size_t>(pc)][static_cast<std::size_t>(dir)];
                    if (p2 < 0 || !s.board.room.test(p2) || boxes.test(p2)) continue;
                    moves.push_back({i, pc, p2, nearest(pc) - nearest(b)});
                }
            }
            if (moves.empty()) break;
            std::vector<Move> outward;
            for (const auto& m : moves)
                if (m.gain > 0) outward.push_back(m);
            // If some pull leads outward, about 65 times in 100 the choice is among those.
            // Otherwise all pulls compete, outward ones included. The random number is not drawn
            // when there is no outward pull.
            const auto& pool = (!outward.empty() && u(rng) < 0.65) ? outward : moves;
            const Move m = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(rng)];
            PullKey child = key;
            child.boxes[m.i] = static_cast<std::uint8_t>(m.p);
            sortBoxes(child.boxes, s.n);
            Bits cb = boxes;
            cb.reset(key.boxes[m.i]);
            cb.set(m.p);
            child.player = static_cast<std::uint8_t>(s.board.flood(m.p2, s.board.room, cb).lowest());
            key = child;
            bool all = true;
            for (int k = 0; k < s.n; ++k)
                if (!goalBits.test(key.boxes[k])) all = false;
            if (all) continue;
            int score = 0;
            // Each box counts its nearest goal even if several share one, so the sum is a lower
            // bound on the pushes: distances 5 and 7 give 12.
            for (int k = 0; k < s.n; ++k) score += nearest(key.boxes[k]);
            if (score > bestScore) {
                bestScore = score;
                best = key;
            }
        }
    }
    // Only the best position enters the search, so its index is 0. Its depth entry holds the
    // score, not a number of pulls, and main applies its depth test only when no walks were asked
    // for.
    s.add(best, bestScore);
    return s.keys.size() - 1;
}

// Fills p from the command line and returns false for an unknown option, a missing value, or a
// number of boxes outside 1 to kMaxBoxes.
bool parseArgs(int argc, char** argv, Params& p) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the value. At the end of the line it gives null, the condition fails, and
        // the chain falls through to return false.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--seed" && (v = value())) p.seed = static_cast<unsigned>(std::stoul(v));
        else if (a == "--count" && (v = value())) p.count = std::stoi(v);
        else if (a == "--boxes" && (v = value())) p.boxes = std::stoi(v);
        else if (a == "--min-pushes" && (v = value())) p.minPushes = std::stoi(v);
        else if (a == "--max-pushes" && (v = value())) p.maxPushes = std::stoi(v);
        else if (a == "--min-changes" && (v = value())) p.minChanges = std::stoi(v);
        else if (a == "--attempts" && (v = value())) p.attempts = std::stoi(v);
        else if (a == "--walk" && (v = value())) p.walk = std::stoi(v);
        else if (a == "--walks" && (v = value())) p.walks = std::stoi(v);
        else if (a == "--cluster") p.cluster = true;
        else if (a == "--no-split") p.noSplit = true;
        else if (a == "--min-change-rate" && (v = value())) p.minChangeRate = std::stod(v);
        else if (a == "--min-away" && (v = value())) p.minAway = std::stoi(v);
        else if (a == "--tries" && (v = value())) p.tries = std::max(1, std::stoi(v));
        else if (a == "--max-width" && (v = value())) p.maxWidth = std::max(3, std::stoi(v));
        else if (a == "--room" && (v = value())) {
            if (std::sscanf(v, "%d-%d", &p.roomMin, &p.roomMax) != 2) return false;
        } else if (a == "--pull-states" && (v = value())) p.pullStates = std::stoul(v);
        else if (a == "--max-states" && (v = value())) p.maxStates = std::stoul(v);
        else return false;
    }
    // A lower bound of 0 means both are derived: two boxes give 18 to 28 cells. The derived upper
    // bound stops at 60.
    if (p.roomMin == 0) {
        p.roomMin = 10 + 4 * p.boxes;
        p.roomMax = std::min(60, 16 + 6 * p.boxes);
    }
    return p.boxes >= 1 && p.boxes <= kMaxBoxes;
}

}  // namespace

// Each attempt grows a room, builds a board, pulls boxes back from the goals, solves the
// candidates forwards and prints the hardest that passes the limits. Wrong arguments return 2,
// while running out of attempts with fewer drafts than asked still returns 0.
int main(int argc, char** argv) {
    Params p;
    if (!parseArgs(argc, argv, p)) {
        std::fprintf(stderr, "usage: levelgen --seed S --count K --boxes N [--min-pushes A] [--max-pushes B] "
                             "[--min-changes C] [--min-change-rate R] [--min-away A] [--no-split] [--tries T] [--max-width W] [--room MIN-MAX] "
                             "[--pull-states M] [--max-states M] [--attempts K]\n");
        return 2;
    }
    std::mt19937 rng(p.seed);
    const auto allowed = allowedCells();
    int made = 0;
    for (int attempt = 0; attempt < p.attempts && made < p.count; ++attempt) {
        Draft d;
        const int size = std::uniform_int_distribution<int>(p.roomMin, p.roomMax)(rng);
        const int holes = std::uniform_int_distribution<int>(size / 10, size / 5)(rng);
        if (!growRoom(rng, allowed, size, holes, p.maxWidth, d) || !placeGate(rng, allowed, d)) continue;
        // The front cell gets no goal, because the solved position puts the player there.
        std::vector<int> cells;
        for (int c = 0; c < kCols * kRows; ++c)
            if (d.room[static_cast<std::size_t>(c)] && c != d.front) cells.push_back(c);
        if (static_cast<int>(cells.size()) < p.boxes + 3) continue;
        std::shuffle(cells.begin(), cells.end(), rng);
        if (p.cluster) {
            // Goal tiles gathered around one cell: the boxes have to come a long way to them.
            std::vector<int> dist(kCols * kRows, -1), order;
            dist[static_cast<std::size_t>(cells[0])] = 0;
            order.push_back(cells[0]);
            for (std::size_t qi = 0; qi < order.size(); ++qi)
                for (int k = 0; k < 4; ++k) {
                    const int nb = neighbour(order[qi], k);
                    if (nb >= 0 && d.room[static_cast<std::size_t>(nb)] && dist[static_cast<std::size_t>(nb)] < 0) {
                        dist[static_cast<std::size_t>(nb)] = dist[static_cast<std::size_t>(order[qi])] + 1;
                        order.push_back(nb);
                    }
                }
            order.erase(std::remove(order.begin(), order.end(), d.front), order.end());
            // order runs from near to far, so this keeps the closest cells: 4 boxes choose among 4
            // * 3 / 2 + 1 = 7.
            std::vector<int> pickFrom(order.begin(), order.begin() + std::min<std::size_t>(order.size(), static_cast<std::size_t>(p.boxes) * 3 / 2 + 1));
            std::shuffle(pickFrom.begin(), pickFrom.end(), rng);
            cells = pickFrom;
            if (static_cast<int>(cells.size()) < p.boxes) continue;
        }
        d.goals.assign(cells.begin(), cells.begin() + p.boxes);
        d.boxes = d.goals;
        d.player = d.front;
        LevelGrid solvedLevel = levelOf(d);
        Board board(solvedLevel);
        // search keeps a reference to board, so board has to outlive it.
        PullSearch search{board, p.boxes, {}, {}, {}};
        const std::vector<std::size_t> candidates =
            p.walk > 0 ? std::vector<std::size_t>{pullWalks(search, d, p.walk, p.walks, rng)}
                       : pullBack(search, d, p.pullStates, p.tries, rng);
        Draft best;
        Result bestResult;
        levels::Figures bestFigures;
        double bestScore = -1e9;
        for (std::size_t candidate : candidates) {
            // Each pull undone is one push, so a position at depth 12 is solved in at most 12
            // pushes. One below minPushes can be dropped without running the solver.
            if (p.walk == 0 && search.depth[candidate] < p.minPushes) continue;
            const PullKey& key = search.keys[candidate];
            Draft tryIt = d;
            tryIt.boxes.assign(key.boxes, key.boxes + p.boxes);
            // Player 1 starts somewhere in its area with a free cell beside it.
            const Bits reach = board.flood(key.player, board.room, bitsOf(key, p.boxes));
            std::vector<int> starts;
            for (int c = 0; c < kCols * kRows; ++c) {
                if (!reach.test(c)) continue;
                for (int k = 0; k < 4; ++k) {
                    int nb = neighbour(c, k);
                    if (nb >= 0 && reach.test(nb)) {
                        starts.push_back(c);
                        break;
                    }
                }
            }
            if (starts.empty()) continue;
            tryIt.player = starts[std::uniform_int_distribution<std::size_t>(0, starts.size() - 1)(rng)];
            Options options;
            options.maxStates = p.maxStates;
            const LevelGrid grid = levelOf(tryIt);
            const Result r = solve(grid, options);
            if (!r.solved || r.pushes < p.minPushes || r.pushes > p.maxPushes || r.boxChanges < p.minChanges) continue;
            if (r.boxChanges < p.minChangeRate * r.pushes || r.awayPushes < p.minAway) continue;
            if (p.noSplit && r.subProblems >= p.boxes) continue;
            // The level number is 0 because a draft has none, and difficulty does not read it. The
            // greedy try runs after the filters, so refused candidates do not pay for it.
            const levels::Figures f{0, r.pushes, r.boxChanges, r.subProblems, r.awayPushes, greedyEffort(grid, 200'000)};
            const double score = levels::difficulty(f);
            if (score > bestScore) {
                bestScore = score;
                best = tryIt;
                bestResult = r;
                bestFigures = f;
            }
        }
        if (bestScore == -1e9) continue;
        ++made;
        const Result& r = bestResult;
        // pulled is the number of positions stored while pulling back, which is 1 in walk mode.
        std::printf("draft seed=%u attempt=%d boxes=%d pushes=%d moves=%d changes=%d parts=%d away=%d effort=%zu "
                    "difficulty=%.1f states=%zu pulled=%zu\n",
                    p.seed, attempt, p.boxes, r.pushes, r.moves, r.boxChanges, r.subProblems, r.awayPushes,
                    bestFigures.effort, bestScore, r.states, search.keys.size());
        for (const auto& row : gridOf(best)) std::printf("%s\n", row.c_str());
        // Shows a draft at once, even when output goes to a pipe and later attempts take long.
        std::fflush(stdout);
    }
    return 0;
}
