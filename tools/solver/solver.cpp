/*
 * Finds a solution with the fewest pushes by best-first search over box layouts and player areas,
 * then measures it. The search fills nodes_ through a hash table and drops layouts with boxes
 * frozen off a goal, until a push covers the goals and the exit can be walked to. The parent links
 * then give the push count, and two further searches among solutions of that count look for the
 * fewest moves and the fewest box changes. run sets n_ before anything else, because hashing, box
 * sets and the later searches depend on it.
 */
#include "tools/solver/solver.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "tools/solver/board.h"

namespace quabrix::solver {

namespace {

// Fills unused box slots and also means "no box pushed yet" in LayerKey, so a real cell with this
// number would be mistaken for it.
constexpr std::uint8_t kNoBox = 255;
// Far above any sum of real distances, which are below 255 each, yet small enough that one per box
// still adds up within an int. A total at or above it therefore means some box has no goal left.
constexpr int kUnreachable = 1 << 20;

// Boxes are kept sorted, so layouts that differ just in which box is where share one key. Unused
// slots must hold kNoBox for the byte comparison to work.
struct Key {
    std::uint8_t boxes[kMaxBoxes];
    std::uint8_t player;
    bool operator==(const Key& o) const { return std::memcmp(this, &o, sizeof(Key)) == 0; }
};

// The root is its own parent, which is how a walk back along the parents knows where to stop.
// closed marks a state that was expanded or ruled out.
struct Node {
    Key key;
    std::uint32_t parent;
    std::uint16_t g;
    std::uint8_t from, dir;   // the push that led here
    bool closed;
};

// Advances s by a fixed step and scrambles the result, so a given seed yields the same numbers on
// each run.
std::uint64_t splitmix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Minimum-cost assignment of boxes to goals (n at most kMaxBoxes): a bound on the pushes left.
int matchingBound(const std::vector<std::vector<std::uint8_t>>& distance, const std::uint8_t* boxes, int n) {
    int cost[kMaxBoxes + 1][kMaxBoxes + 1];
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const int d = distance[static_cast<std::size_t>(j)][boxes[i]];
            cost[i + 1][j + 1] = d == 255 ? kUnreachable : d;
        }
    // Rows are boxes and columns are goals, both from 1. match[j] is the box holding goal j, 0 if
    // free; way[j] is the column before j on the path; u and v are the potentials that keep
    // reduced costs from going negative.
    int u[kMaxBoxes + 1] = {}, v[kMaxBoxes + 1] = {}, match[kMaxBoxes + 1] = {}, way[kMaxBoxes + 1] = {};
    for (int i = 1; i <= n; ++i) {
        // Column 0 is no real goal: it holds the box being placed, so the path has a column to
        // start from.
        match[0] = i;
        int j0 = 0;
        int minv[kMaxBoxes + 1];
        bool used[kMaxBoxes + 1] = {};
        std::fill(minv, minv + n + 1, std::numeric_limits<int>::max());
        do {
            used[j0] = true;
            const int i0 = match[j0];
            int delta = std::numeric_limits<int>::max(), j1 = 0;
            for (int j = 1; j <= n; ++j) {
                if (used[j]) continue;
                const int cur = cost[i0][j] - u[i0] - v[j];
                if (cur < minv[j]) {
                    minv[j] = cur;
                    way[j] = j0;
                }
                if (minv[j] < delta) {
                    delta = minv[j];
                    j1 = j;
                }
            }
            // Shifting the potentials by delta keeps the pairs already matched at reduced cost
            // zero and brings the edge to j1 down to zero as well, so the path can go on through
            // it.
            for (int j = 0; j <= n; ++j) {
                if (used[j]) {
                    u[match[j]] += delta;
                    v[j] -= delta;
                } else {
                    minv[j] -= delta;
                }
            }
            j0 = j1;
        } while (match[j0] != 0);
        // The path has reached a free goal. Walking back, every column takes over the box of the
        // column before it, until column 0 hands over the new box.
        do {
            const int j1 = way[j0];
            match[j0] = match[j1];
            j0 = j1;
        } while (j0);
    }
    int total = 0;
    // Summed from the cost table rather than the potentials, so one forced unreachable pair lifts
    // the total to kUnreachable or more.
    for (int j = 1; j <= n; ++j) total += cost[match[j]][j];
    return total;
}

class Search {
public:
    Search(const LevelGrid& level, const Options& options) : level_(level), options_(options), board_(level) {
        // The fixed seed makes the hashes repeatable. Boxes and player draw from separate tables,
        // so a box on a cell and the player on that cell contribute different values.
        std::uint64_t seed = 0x51ab7e5ULL;
        for (auto& z : boxZobrist_) z = splitmix(seed);
        for (auto& z : playerZobrist_) z = splitmix(seed);
    }

    Result run();

private:
    std::uint64_t hashOf(const Key& k) const {
        std::uint64_t h = playerZobrist_[k.player];
        for (int i = 0; i < n_; ++i) h ^= boxZobrist_[k.boxes[i]];
        return h;
    }
    Bits boxBits(const Key& k) const {
        Bits b;
        for (int i = 0; i < n_; ++i) b.set(k.boxes[i]);
        return b;
    }
    // The test for a negative cell must come first, since the bit sets are indexed by the cell.
    bool blocksBox(int c, const Bits& asWall) const { return c < 0 || !board_.room.test(c) || asWall.test(c); }
    bool frozen(int c, const Bits& boxes, Bits& asWall, bool& offGoal) const;
    bool blockedOnAxis(int c, int dirA, int dirB, const Bits& boxes, Bits& asWall, bool& offGoal) const;

    // Index of the stored node with this key, or of a new one.
    std::uint32_t findOrAdd(const Key& key, bool& added);
    void growTable();
    Result finish(std::uint32_t goal);

    using Pushes = std::vector<std::pair<int, int>>;   // box cell, direction
    // Among the solutions of exactly `total` pushes, the one of fewest moves (byMoves) or of
    // fewest box changes, then fewest pushes away from every goal tile. Empty when the layers
    // outgrow the state limit.
    bool refine(int total, bool byMoves, Pushes& best);
    // The pushes played from the start: the walks between them, and the box each one moves.
    void play(const Pushes& pushes, std::string& solution, std::vector<int>& boxOfPush) const;
    bool away(int from, int to) const;

    const LevelGrid& level_;
    Options options_;
    Board board_;
    int n_ = 0;
    std::uint64_t boxZobrist_[kMaxCells];
    std::uint64_t playerZobrist_[kMaxCells];
    std::vector<Node> nodes_;
    // The tag lets a probe pass over most other keys without touching nodes_; a match is still
    // confirmed on the full key.
    struct Slot {
        std::uint32_t node;   // index + 1, 0 empty
        std::uint32_t tag;    // high half of the hash
    };
    // Open addressing with linear probing. The size stays a power of two so that a mask can
    // replace the remainder, and entries are never removed, so an empty slot ends a probe.
    std::vector<Slot> table_;
};

// The order matters: once the wall test has passed, a and b are real cells and can be looked up in
// the other sets. Two dead neighbours count as blocked because a push either way would leave the
// box on a cell from which it can reach no goal.
bool Search::blockedOnAxis(int c, int dirA, int dirB, const Bits& boxes, Bits& asWall, bool& offGoal) const {
    const int a = board_.next[static_cast<std::size_t>(c)][static_cast<std::size_t>(dirA)];
    const int b = board_.next[static_cast<std::size_t>(c)][static_cast<std::size_t>(dirB)];
    if (blocksBox(a, asWall) || blocksBox(b, asWall)) return true;
    if (!board_.live.test(a) && !board_.live.test(b)) return true;
    if (boxes.test(a) && frozen(a, boxes, asWall, offGoal)) return true;
    if (boxes.test(b) && frozen(b, boxes, asWall, offGoal)) return true;
    return false;
}

// A box that can move along neither axis, counting walls, dead cells on both sides and
// neighbouring boxes that are frozen themselves (checked with this one taken as a wall).
bool Search::frozen(int c, const Bits& boxes, Bits& asWall, bool& offGoal) const {
    // Treating this box as a wall ends the recursion, since each nested call adds one more box. In
    // a two by two square of boxes, the first asks its neighbour, which finds the first box on one
    // axis and asks the next box on the other, until all four prove frozen. The reset below gives
    // the caller its set back unchanged.
    asWall.set(c);
    const bool result = blockedOnAxis(c, 2, 3, boxes, asWall, offGoal) && blockedOnAxis(c, 0, 1, boxes, asWall, offGoal);
    asWall.reset(c);
    // offGoal gathers over the whole recursion, so it can be set by a frozen neighbour while this
    // box itself stands on a goal.
    if (result && !board_.goals.test(c)) offGoal = true;
    return result;
}

// Starts at 65536 slots and then doubles. The slots are placed again because the wider mask uses
// more bits of the hash; the tag holds the high half alone, so the hash is worked out afresh from
// the stored key.
void Search::growTable() {
    std::vector<Slot> old = std::move(table_);
    table_.assign(old.empty() ? (std::size_t{1} << 16) : old.size() * 2, Slot{0, 0});
    const std::size_t mask = table_.size() - 1;
    for (const Slot& slot : old) {
        if (!slot.node) continue;
        const std::uint64_t h = hashOf(nodes_[slot.node - 1].key);
        std::size_t i = h & mask;
        while (table_[i].node) i = (i + 1) & mask;
        table_[i] = slot;
    }
}

std::uint32_t Search::findOrAdd(const Key& key, bool& added) {
    // Keeps the table at most half full, so that probes stay short and meet an empty slot. It also
    // creates the table on the first call. With 65536 slots, growth comes when 32768 nodes are
    // stored.
    if ((nodes_.size() + 1) * 2 > table_.size()) growTable();
    const std::uint64_t h = hashOf(key);
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    const std::size_t mask = table_.size() - 1;
    std::size_t i = h & mask;
    while (table_[i].node) {
        if (table_[i].tag == tag && nodes_[table_[i].node - 1].key == key) {
            added = false;
            return table_[i].node - 1;
        }
        i = (i + 1) & mask;
    }
    added = true;
    // May move the whole vector, so no reference into nodes_ may be held across a call of this
    // method.
    nodes_.push_back(Node{key, 0, 0, 0, 0, false});
    table_[i] = Slot{static_cast<std::uint32_t>(nodes_.size()), tag};
    return static_cast<std::uint32_t>(nodes_.size() - 1);
}

Result Search::run() {
    Result result;
    n_ = static_cast<int>(level_.boxes.size());
    if (n_ == 0 || n_ > kMaxBoxes || level_.goals.size() != level_.boxes.size()) {
        result.problem = "the solver needs 1 to " + std::to_string(kMaxBoxes) + " boxes and as many goal tiles";
        return result;
    }
    Key start{};
    // Unused slots take the filler before the boxes are copied in; the key comparison reads them
    // too.
    std::memset(&start, kNoBox, sizeof start);
    std::transform(level_.boxes.begin(), level_.boxes.end(), start.boxes,
                   [](int cell) { return static_cast<std::uint8_t>(cell); });
    std::sort(start.boxes, start.boxes + n_);
    const Bits startBoxes = boxBits(start);
    // Any cell of the area the player can walk in would do; taking the lowest makes positions that
    // differ by walking alone the same state.
    start.player = static_cast<std::uint8_t>(board_.flood(level_.player, board_.room, startBoxes).lowest());

    bool added = false;
    const std::uint32_t root = findOrAdd(start, added);
    nodes_[root].parent = root;
    for (int i = 0; i < n_; ++i)
        if (!board_.live.test(start.boxes[i])) {
            result.problem = "a box starts where it can never reach a goal tile";
            result.states = nodes_.size();
            return result;
        }

    // Buckets of the bound f = g + h; the newest entry of the lowest bucket goes first.
    std::vector<std::vector<std::uint32_t>> buckets(1);
    const int h0 = options_.lowerBound ? matchingBound(board_.distance, start.boxes, n_) : 0;
    if (h0 >= kUnreachable) {
        result.problem = "the boxes cannot all reach goal tiles";
        result.states = nodes_.size();
        return result;
    }
    buckets.resize(static_cast<std::size_t>(h0) + 1);
    buckets[static_cast<std::size_t>(h0)].push_back(root);

    // One push lowers the bound by at most 1 while g rises by 1, so children land in this bucket
    // or a later one. The vectors may be resized during an expansion, which is why buckets[f] is
    // looked up anew on each pass.
    for (std::size_t f = 0; f < buckets.size(); ++f) {
        while (!buckets[f].empty()) {
            const std::uint32_t id = buckets[f].back();
            buckets[f].pop_back();
            // A state reached again with fewer pushes is queued a second time and the old entry
            // stays behind; it is dropped here.
            if (nodes_[id].closed) continue;
            nodes_[id].closed = true;
            // A copy, because adding children can move nodes_.
            const Key key = nodes_[id].key;
            const int g = nodes_[id].g;
            const Bits boxes = boxBits(key);
            const Bits reach = board_.flood(key.player, board_.room, boxes);
            std::optional<Result> finished;
            const auto canStand = [&](int c) { return reach.test(c); };
            board_.forEachPush(key.boxes, n_, boxes, canStand, [&](int i, int b, int d, int to, int, const Bits& childBoxes) {
                Bits asWall;
                bool offGoal = false;
                // A frozen group with a box off its goal can never be completed. A group that is
                // frozen entirely on goals is allowed.
                if (frozen(to, childBoxes, asWall, offGoal) && offGoal) return false;

                Key child = key;
                child.boxes[i] = static_cast<std::uint8_t>(to);
                // One box has moved, so a single shift left or right restores the order. With
                // boxes 12, 20, 31 and 20 pushed to 40, the second loop swaps it with 31 and gives
                // 12, 31, 40.
                for (int k = i; k > 0 && child.boxes[k] < child.boxes[k - 1]; --k)
                    std::swap(child.boxes[k], child.boxes[k - 1]);
                for (int k = i; k + 1 < n_ && child.boxes[k] > child.boxes[k + 1]; ++k)
                    std::swap(child.boxes[k], child.boxes[k + 1]);

                const bool allCovered = !([&] {
                    for (int k = 0; k < n_; ++k)
                        if (!board_.goals.test(child.boxes[k])) return true;
                    return false;
                })();
                if (allCovered) {
                    // The boxes freeze here: only a walk through the open gate can finish.
                    if (!board_.flood(b, board_.walkOpen, childBoxes).intersects(board_.exits)) return false;
                    child.player = static_cast<std::uint8_t>(b);
                    const std::uint32_t goal = findOrAdd(child, added);
                    nodes_[goal] = Node{child, id, static_cast<std::uint16_t>(g + 1), static_cast<std::uint8_t>(b),
                                        static_cast<std::uint8_t>(d), true};
                    // States are taken in order of g plus bound, so the first solution met already
                    // has the fewest pushes. Its count is what the two refinements must match.
                    Result found = finish(goal);
                    Pushes fewestMoves, fewestChanges;
                    // If either refinement fails, the result is marked as given up, though it
                    // keeps the solution and counts from finish.
                    if (!refine(found.pushes, true, fewestMoves) || !refine(found.pushes, false, fewestChanges)) {
                        found.solved = false;
                        found.gaveUp = true;
                        found.problem = "gave up weighing the " + std::to_string(found.pushes) +
                                        "-push solutions against each other";
                        finished = std::move(found);
                        return true;
                    }
                    std::vector<int> boxOfPush;
                    // The letters and the move count come from the solution of fewest moves, while
                    // box changes, parts and away pushes below come from the one of fewest
                    // changes. The two may be different solutions.
                    found.solution.clear();
                    play(fewestMoves, found.solution, boxOfPush);
                    found.moves = static_cast<int>(found.solution.size());
                    std::string unused;
                    // play clears boxOfPush first, so the list now describes the second solution;
                    // its letters are not needed.
                    play(fewestChanges, unused, boxOfPush);
                    found.boxChanges = 0;
                    for (std::size_t k = 1; k < boxOfPush.size(); ++k) found.boxChanges += boxOfPush[k] != boxOfPush[k - 1];
                    found.subProblems = independentParts(boxOfPush);
                    found.awayPushes = 0;
                    for (auto [from, dir] : fewestChanges)
                        found.awayPushes += away(from, board_.next[static_cast<std::size_t>(from)][static_cast<std::size_t>(dir)]);
                    finished = std::move(found);
                    return true;
                }
                child.player = static_cast<std::uint8_t>(board_.flood(b, board_.room, childBoxes).lowest());
                const std::uint32_t cid = findOrAdd(child, added);
                // A known state is taken up again only if it is still open and now reached with
                // fewer pushes: stored at 9, it is updated when reached at 8 and left alone at 9.
                if (!added && (nodes_[cid].closed || nodes_[cid].g <= g + 1)) return false;
                const int h = options_.lowerBound ? matchingBound(board_.distance, child.boxes, n_) : 0;
                if (h >= kUnreachable) {
                    // The node stays in the table as closed, so later arrivals at the same state
                    // are turned away above without working out the bound again.
                    nodes_[cid].closed = true;   // boxes that cannot share out the goals
                    return false;
                }
                nodes_[cid].parent = id;
                nodes_[cid].g = static_cast<std::uint16_t>(g + 1);
                nodes_[cid].from = static_cast<std::uint8_t>(b);
                nodes_[cid].dir = static_cast<std::uint8_t>(d);
                const std::size_t cf = static_cast<std::size_t>(g + 1 + h);
                if (cf >= buckets.size()) buckets.resize(cf + 1);
                buckets[cf].push_back(cid);
                return false;
            });
            if (finished) return *finished;
            // Tested after a whole expansion, so the count can pass the limit by the children of
            // one state.
            if (nodes_.size() > options_.maxStates) {
                result.gaveUp = true;
                result.problem = "gave up after " + std::to_string(nodes_.size()) + " states";
                result.states = nodes_.size();
                return result;
            }
        }
    }
    result.problem = "no way to cover every goal tile and then walk out through the gate";
    result.states = nodes_.size();
    return result;
}

// Follows the parents from the goal back to the root, reverses the pushes and plays them from the
// level's start. The keys hold sorted boxes and have lost which is which, so the boxes are tracked
// again from their placement order.
Result Search::finish(std::uint32_t goal) {
    std::vector<std::pair<int, int>> pushes;   // box cell, direction
    for (std::uint32_t id = goal; nodes_[id].parent != id; id = nodes_[id].parent)
        pushes.emplace_back(nodes_[id].from, nodes_[id].dir);
    std::reverse(pushes.begin(), pushes.end());

    Result result;
    result.solved = true;
    result.pushes = static_cast<int>(pushes.size());
    result.states = nodes_.size();
    std::vector<int> boxes = level_.boxes;   // kept in placement order, so each box keeps its name
    Bits boxSet;
    for (int b : boxes) boxSet.set(b);
    int player = level_.player, lastBox = -1;
    for (auto [from, d] : pushes) {
        // To push, the player must stand on the side of the box opposite to the direction; the
        // walk there goes around the boxes as they stand before this push.
        const int stand = board_.next[static_cast<std::size_t>(from)][static_cast<std::size_t>(kOpposite[d])];
        board_.walk(player, stand, board_.room, boxSet, result.solution);
        result.solution.push_back(kPushLetter[d]);
        const int to = board_.next[static_cast<std::size_t>(from)][static_cast<std::size_t>(d)];
        const int which = static_cast<int>(std::find(boxes.begin(), boxes.end(), from) - boxes.begin());
        if (lastBox >= 0 && which != lastBox) ++result.boxChanges;
        lastBox = which;
        boxes[static_cast<std::size_t>(which)] = to;
        boxSet.reset(from);
        boxSet.set(to);
        player = from;
    }
    board_.walkToAny(player, board_.exits, board_.walkOpen, boxSet, result.solution);
    result.moves = static_cast<int>(result.solution.size());
    return result;
}


// Equal distances do not count as away, and one goal that gets no farther is enough for false.
// From distances 4 and 7, moving to 5 and 8 is away, moving to 5 and 6 is not.
bool Search::away(int from, int to) const {
    for (const auto& dist : board_.distance)
        if (dist[static_cast<std::size_t>(to)] <= dist[static_cast<std::size_t>(from)]) return false;
    return true;
}

// Appends to solution without clearing it, but starts boxOfPush afresh. The pushes must be in
// playing order from the level's start, since each box is found by the cell it stands on at that
// moment.
void Search::play(const Pushes& pushes, std::string& solution, std::vector<int>& boxOfPush) const {
    boxOfPush.clear();
    std::vector<int> boxes = level_.boxes;   // kept in placement order, so each box keeps its name
    Bits boxSet;
    for (int b : boxes) boxSet.set(b);
    int player = level_.player;
    for (auto [from, d] : pushes) {
        const int stand = board_.next[static_cast<std::size_t>(from)][static_cast<std::size_t>(kOpposite[d])];
        board_.walk(player, stand, board_.room, boxSet, solution);
        solution.push_back(kPushLetter[d]);
        const int to = board_.next[static_cast<std::size_t>(from)][static_cast<std::size_t>(d)];
        const int which = static_cast<int>(std::find(boxes.begin(), boxes.end(), from) - boxes.begin());
        boxOfPush.push_back(which);
        boxes[static_cast<std::size_t>(which)] = to;
        boxSet.reset(from);
        boxSet.set(to);
        player = from;
    }
    board_.walkToAny(player, board_.exits, board_.walkOpen, boxSet, solution);
}

namespace {

struct LayerKey {
    std::uint8_t boxes[kMaxBoxes];
    std::uint8_t player;   // the exact cell when counting moves, else the lowest cell of its area
    std::uint8_t last;     // the cell of the box pushed last when counting box changes
    bool operator==(const LayerKey& o) const { return std::memcmp(this, &o, sizeof(LayerKey)) == 0; }
};

// Reads the key as one block of 8 bytes and a rest copied into another 8, so LayerKey must be
// between 8 and 16 bytes long. A larger kMaxBoxes would need a different split.
struct LayerKeyHash {
    std::size_t operator()(const LayerKey& k) const {
        std::uint64_t a = 0, b = 0;
        std::memcpy(&a, &k, 8);
        std::memcpy(&b, reinterpret_cast<const char*>(&k) + 8, sizeof k - 8);
        std::uint64_t z = a * 0x9e3779b97f4a7c15ULL ^ (b + 0x632be59bd9b4e019ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return static_cast<std::size_t>(z ^ (z >> 31));
    }
};

struct LayerNode {
    LayerKey key;
    std::uint32_t parent;
    std::uint64_t cost;
    std::uint8_t from, dir;
};

}  // namespace

// Returns false when the node limit is passed or the queue runs dry, and then best is not filled.
bool Search::refine(int total, bool byMoves, Pushes& best) {
    // A* once more, on (pushes, then moves or changes): the box-to-goal bound is consistent in
    // pushes, so states leave the queue in order of (pushes + bound, cost) and the first
    // solution to leave it is the cheapest of those with `total` pushes. The state keeps the
    // player's exact cell when counting moves, and the box pushed last when counting changes.
    constexpr std::uint64_t kChange = std::uint64_t{1} << 20;   // changes first, then pushes away
    struct Entry {
        LayerKey key;
        std::uint32_t parent;
        std::uint16_t pushes;
        std::uint64_t cost;
        std::uint8_t from, dir;
        bool closed;
        int bound = 0;
    };
    struct Item {
        int f;
        std::uint64_t cost;
        std::uint32_t id;
        // Used with std::greater, so the lowest f leaves first, then the lowest cost; the id
        // settles ties, so the order is repeatable.
        bool operator>(const Item& o) const { return f != o.f ? f > o.f : cost != o.cost ? cost > o.cost : id > o.id; }
    };
    std::vector<Entry> nodes;
    std::unordered_map<LayerKey, std::uint32_t, LayerKeyHash> index;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    LayerKey start{};
    std::memset(&start, kNoBox, sizeof start);
    std::transform(level_.boxes.begin(), level_.boxes.end(), start.boxes,
                   [](int cell) { return static_cast<std::uint8_t>(cell); });
    std::sort(start.boxes, start.boxes + n_);
    Key plain{};
    std::memcpy(plain.boxes, start.boxes, sizeof plain.boxes);
    start.player = static_cast<std::uint8_t>(
        byMoves ? level_.player : board_.flood(level_.player, board_.room, boxBits(plain)).lowest());
    // The start has id 0, and the walk back from a solution stops at that id.
    nodes.push_back(Entry{start, 0, 0, 0, 0, 0, false, 0});
    index.emplace(start, 0);
    open.push(Item{options_.lowerBound ? matchingBound(board_.distance, start.boxes, n_) : 0, 0, 0});
    std::vector<int> dist(static_cast<std::size_t>(board_.cellCount));
    std::vector<int> queue;
    // Four times the state limit, but at least a million: a limit of 100000 still allows 1000000
    // nodes here, and 500000 allows 2000000.
    const std::size_t limit = std::max<std::size_t>(options_.maxStates * 4, 1'000'000);
    constexpr std::uint16_t kSolved = 0xffff;   // a solution's entry, kept out of the index
    while (!open.empty()) {
        const Item item = open.top();
        open.pop();
        Entry& top = nodes[item.id];
        // An entry improved after it was queued no longer has the cost of its older item, so that
        // item is skipped.
        if (top.closed || top.cost != item.cost) continue;
        top.closed = true;
        // A solution is accepted when it leaves the queue, not when it is made, because a cheaper
        // one could still be waiting.
        if (top.pushes == kSolved) {
            best.clear();
            for (std::uint32_t id = item.id; id != 0; id = nodes[id].parent) best.emplace_back(nodes[id].from, nodes[id].dir);
            std::reverse(best.begin(), best.end());
            return true;
        }
        // Copied because the pushes below append to nodes and would leave top dangling.
        const Entry node = top;
        Key asKey{};
        std::memcpy(asKey.boxes, node.key.boxes, sizeof asKey.boxes);
        const Bits boxes = boxBits(asKey);
        Bits reach;
        if (byMoves) {
            // Breadth-first walk from the player's exact cell: dist gives the steps to each
            // reachable cell, and -1 both marks the unreached ones and rules them out as places to
            // push from.
            std::fill(dist.begin(), dist.end(), -1);
            queue.assign(1, node.key.player);
            dist[node.key.player] = 0;
            for (std::size_t qi = 0; qi < queue.size(); ++qi)
                for (int d = 0; d < 4; ++d) {
                    const int c = board_.next[static_cast<std::size_t>(queue[qi])][static_cast<std::size_t>(d)];
                    if (c < 0 || dist[static_cast<std::size_t>(c)] >= 0 || !board_.room.test(c) || boxes.test(c)) continue;
                    dist[static_cast<std::size_t>(c)] = dist[static_cast<std::size_t>(queue[qi])] + 1;
                    queue.push_back(c);
                }
        } else {
            reach = board_.flood(node.key.player, board_.room, boxes);
        }
        const int pushes = node.pushes + 1;
        const auto canStand = [&](int c) { return byMoves ? dist[static_cast<std::size_t>(c)] >= 0 : reach.test(c); };
        board_.forEachPush(node.key.boxes, n_, boxes, canStand, [&](int i, int b, int d, int to, int behind,
                                                                   const Bits& childBoxes) {
            Bits asWall;
            bool offGoal = false;
            if (frozen(to, childBoxes, asWall, offGoal) && offGoal) return false;
            LayerKey child = node.key;
            child.boxes[i] = static_cast<std::uint8_t>(to);
            std::sort(child.boxes, child.boxes + n_);
            std::uint64_t cost = node.cost;
            if (byMoves) {
                // The walk to the cell behind the box plus the step of the push itself: 4 steps
                // away costs 5 moves.
                cost += static_cast<std::uint64_t>(dist[static_cast<std::size_t>(behind)]) + 1;
            } else {
                // The box pushed last stands on the cell stored in last, so pushing from that same
                // cell b means the same box again. The first push is no change.
                if (node.key.last != kNoBox && node.key.last != b) cost += kChange;
                cost += away(b, to) ? 1 : 0;
            }
            const bool allCovered = (childBoxes & board_.goals) == childBoxes;
            if (allCovered) {
                // Covering the goals freezes the boxes, so a cover before the last push cannot be
                // continued up to total.
                if (pushes != total) return false;
                std::string walkOut;
                if (board_.walkToAny(b, board_.exits, board_.walkOpen, childBoxes, walkOut) < 0) return false;
                if (byMoves) cost += walkOut.size();
                // Added to nodes but not to the index, so several solutions can wait side by side
                // and compete on cost.
                nodes.push_back(Entry{child, item.id, kSolved, cost, static_cast<std::uint8_t>(b),
                                      static_cast<std::uint8_t>(d), false, 0});
                open.push(Item{total, cost, static_cast<std::uint32_t>(nodes.size() - 1)});
                return false;
            }
            // The pushes are used up and a goal is still uncovered.
            if (pushes >= total) return false;
            child.player = static_cast<std::uint8_t>(byMoves ? b : board_.flood(b, board_.room, childBoxes).lowest());
            child.last = static_cast<std::uint8_t>(byMoves ? kNoBox : to);
            auto it = index.find(child);
            int h;
            if (it == index.end()) {
                // The bound depends on the boxes alone: worked out once per state.
                h = options_.lowerBound ? matchingBound(board_.distance, child.boxes, n_) : 0;
                // Even the optimistic bound cannot finish within total pushes, so the state is not
                // stored at all.
                if (pushes + h > total) return false;
                it = index.emplace(child, static_cast<std::uint32_t>(nodes.size())).first;
                nodes.push_back(Entry{child, item.id, static_cast<std::uint16_t>(pushes), cost,
                                      static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(d), false, h});
            } else {
                Entry& seen = nodes[it->second];
                // Compares pushes first and cost second. An entry with 7 pushes and cost 20 is
                // replaced by 7 and 18, while an equal pair is dropped.
                if (seen.closed || std::pair{int{seen.pushes}, seen.cost} <= std::pair{pushes, cost}) return false;
                h = seen.bound;
                if (pushes + h > total) return false;
                seen = Entry{child, item.id, static_cast<std::uint16_t>(pushes), cost, static_cast<std::uint8_t>(b),
                             static_cast<std::uint8_t>(d), false, h};
            }
            open.push(Item{pushes + h, cost, it->second});
            return false;
        });
        // Tested once per expanded state, after its children are stored.
        if (nodes.size() > limit) return false;
    }
    return false;
}

}  // namespace

// Each call builds its own Search, so no nodes or tables carry over between levels. The level is
// held by reference and has to outlive the search, which it does within this call.
Result solve(const LevelGrid& level, const Options& options) {
    Search search(level, options);
    return search.run();
}

}  // namespace quabrix::solver
