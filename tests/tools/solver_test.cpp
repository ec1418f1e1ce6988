/*
 * Checks the box-pushing solver and the replay that plays a written solution under the game's
 * rules. Small levels are drawn as rows, parsed into a LevelGrid and solved, and the solver's
 * figures are compared with known numbers, with the replay of its own solution, or with a slow
 * search kept in this file as a reference. In a solution a small letter is a walk and a capital a
 * push. Once every goal tile is covered the boxes freeze and the gate opens, so a level ends with
 * a walk to the exit.
 */
#include "tools/solver/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "tools/solver/level_files.h"

namespace {

using quabrix::CellKind;
using quabrix::LevelGrid;
namespace solver = quabrix::solver;
namespace levels = quabrix::levels;

// Loaded on the first call and then shared by the tests, so the legend is read from disk once per
// run.
const eng::Legend& legend() {
    static const eng::Legend l = levels::loadLegend(QUABRIX_DATA_DIR "/scenes");
    return l;
}

// Wraps the drawn rows in a complete layout text and sends it through the level parser, so a
// drawing has to pass as a real level; 832 by 520 is 16 by 10 cells of 52 pixels. A parse error
// marks the test as failed but does not stop it: the caller goes on with an empty grid.
LevelGrid level(const std::vector<std::string>& rows) {
    std::string text = "scene room_level1\nsize 832 520\ngrid\n";
    for (const auto& r : rows) text += r + "\n";
    text += "end\nplace oControl 0 0\nplace oClock 0 0\nplace oPause 0 0\nplace oMusica 0 0\n";
    auto loaded = levels::parseLevel(text, "test.txt", legend(), "room_level1");
    if (auto* e = std::get_if<eng::LayoutError>(&loaded)) {
        ADD_FAILURE() << e->text();
        return {};
    }
    return std::get<LevelGrid>(loaded);
}

// Adds empty rows at the bottom until there are ten, which lets the drawings leave them out. Row
// numbers of the drawing do not shift.
std::vector<std::string> padded(std::vector<std::string> rows) {
    while (rows.size() < 10) rows.push_back("~~~~~~~~~~~~~~~~");
    return rows;
}

// Every way to play a small level, step by step under the game's rules, searched cheapest
// first by pushes and then by moves or by box changes: the figures the solver must match.
struct Reference {
    // A value of -1 stays when the search runs out without reaching the exit.
    int pushes = -1, moves = -1, changes = -1;
};

// Runs Dijkstra's algorithm twice, once with moves and once with box changes as the second
// criterion; both runs find the same number of pushes. The least moves and the least changes may
// therefore come from different solutions.
Reference exhaustive(const LevelGrid& level) {
    Reference out;
    // Up, down, left, right; rows grow downwards.
    const int dc[4] = {0, 0, -1, 1}, dr[4] = {-1, 1, 0, 0};
    for (bool byMoves : {true, false}) {
        struct State {
            // last is the cell where the most recently pushed box now stands, -1 before the first
            // push. It identifies that box without numbering the boxes.
            int player, last;
            bool frozen;
            std::vector<int> boxes;
            std::string key() const {
                // Boxes are interchangeable, so sorting gives two arrangements that differ only in
                // which box is where the same key. The last pushed cell stays in the key because
                // the cost of the next push depends on it.
                std::vector<int> sorted = boxes;
                std::sort(sorted.begin(), sorted.end());
                std::string k = std::to_string(player) + ":" + std::to_string(last) + (frozen ? "F" : "") + ":";
                for (int b : sorted) k += std::to_string(b) + ",";
                return k;
            }
        };
        using Item = std::pair<long long, int>;   // cost, index into `states`
        std::vector<State> states{{level.player, -1, false, level.boxes}};
        std::vector<long long> costs{0};
        std::map<std::string, long long> best{{states[0].key(), 0}};
        // std::greater turns the queue into one that hands out the lowest cost first.
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        open.push({0, 0});
        // Pushes and the second criterion share one number: 2 pushes and 6 moves cost 2,000,006,
        // which division and remainder take apart again. This ranks pushes first as long as the
        // second figure stays below a million.
        constexpr long long kPush = 1'000'000;
        while (!open.empty()) {
            const auto [cost, at] = open.top();
            open.pop();
            // A copy, because push_back further down may move the vector's contents while this
            // state is still in use.
            const State s = states[static_cast<std::size_t>(at)];
            // The queue keeps old entries when a state is reached again more cheaply; those are
            // dropped here.
            if (best[s.key()] < cost) continue;
            // The exit can only be entered once the boxes are frozen, so standing on it means
            // solved, and the first such state taken from the queue is the cheapest.
            if (level.at(s.player) == CellKind::Exit) {
                out.pushes = static_cast<int>(cost / kPush);
                (byMoves ? out.moves : out.changes) = static_cast<int>(cost % kPush);
                break;
            }
            for (int d = 0; d < 4; ++d) {
                const int c = level.column(s.player) + dc[d], r = level.row(s.player) + dr[d];
                if (!level.inside(c, r)) continue;
                const int t = level.index(c, r);
                const CellKind k = level.at(t);
                if (k == CellKind::Wall || (k == CellKind::Gate && !s.frozen)) continue;
                if (k == CellKind::Exit && !s.frozen) continue;
                State n = s;
                n.player = t;
                long long step = byMoves ? 1 : 0;
                const auto box = std::find(n.boxes.begin(), n.boxes.end(), t);
                if (box != n.boxes.end()) {
                    // After the last goal tile is covered no box moves any more, so a box in the
                    // way then blocks like a wall.
                    if (s.frozen) continue;
                    const int bc = c + dc[d], br = r + dr[d];
                    if (!level.inside(bc, br)) continue;
                    const int bt = level.index(bc, br);
                    // A box needs a free floor cell beyond it. Goal tiles pass this check, being
                    // floor cells listed separately; the gate and the exit do not, so a box never
                    // leaves the room.
                    if (level.at(bt) != CellKind::Floor || std::count(n.boxes.begin(), n.boxes.end(), bt)) continue;
                    *box = bt;
                    step += kPush;
                    // t is the cell the box is pushed from. If the last pushed box does not stand
                    // there, another box's turn begins; the first push of all costs no change.
                    if (!byMoves && s.last >= 0 && s.last != t) step += 1;
                    n.last = bt;
                    // Asks whether every goal has a box, not whether every box has a goal, so
                    // spare boxes may stand anywhere.
                    n.frozen = std::all_of(level.goals.begin(), level.goals.end(), [&](int g) {
                        return std::count(n.boxes.begin(), n.boxes.end(), g) > 0;
                    });
                }
                const std::string key = n.key();
                auto it = best.find(key);
                // Only a strictly cheaper way to a known state is kept, which is what makes the
                // search end.
                if (it != best.end() && it->second <= cost + step) continue;
                best[key] = cost + step;
                states.push_back(n);
                open.push({cost + step, static_cast<int>(states.size() - 1)});
            }
        }
    }
    return out;
}

// One box two cells from its goal tile; the gate below the room, the exit below it.
const std::vector<std::string> kOneBox = padded({
    "~~~~~~~~~~~~~~~~",
    "~~#########~~~~~",
    "~~#-------#~~~~~",
    "~~#-@-$-.-#~~~~~",
    "~~#-------#~~~~~",
    "~~~####g###~~~~~",
    "~~~~~~#X#~~~~~~~",
    "~~~~~~###~~~~~~~",
});

TEST(Solver, FindsTheFewestPushesAndWalksOutThroughTheGate) {
    const auto grid = level(kOneBox);
    // The lower bound may change how many states are visited but not the answer, so both searches
    // must give the same figures.
    for (bool bound : {true, false}) {
        SCOPED_TRACE(bound ? "A*" : "breadth-first");
        solver::Options options;
        options.lowerBound = bound;
        const auto r = solver::solve(grid, options);
        ASSERT_TRUE(r.solved) << r.problem;
        EXPECT_EQ(r.pushes, 2);
        // The player starts at column 4 and the box at 6. One walk, then two pushes bring the box
        // to 8 and the player to 7, straight above the gate; three steps down lead through it to
        // the exit.
        EXPECT_EQ(r.solution, "rRRddd");
        EXPECT_EQ(r.moves, 6);
        EXPECT_EQ(r.boxChanges, 0);
        EXPECT_GT(r.states, 0u);
    }
}

TEST(Solver, CountsABoxThatStartsOnAGoalTileAsCovering) {
    // Covering the second tile opens the gate at once: one push.
    const auto grid = level(padded({
        "~~~~~~~~~~~~~~~~",
        "~~#########~~~~~",
        "~~#*-$.---#~~~~~",
        "~~#@------#~~~~~",
        "~~####g####~~~~~",
        "~~~~~#X#~~~~~~~~",
        "~~~~~###~~~~~~~~",
    }));
    const auto r = solver::solve(grid);
    ASSERT_TRUE(r.solved) << r.problem;
    EXPECT_EQ(r.pushes, 1);
    EXPECT_TRUE(solver::replay(grid, r.solution).ok);
}

TEST(Solver, NeedsTheWalkOutAfterTheBoxesFreeze) {
    // Pushing the box onto its tile leaves it between the player and the gate for good.
    const auto grid = level(padded({
        "~~~~~~~~~~~~~~~~",
        "~~#########F#~~~",
        "~~#@-$-.--GX#~~~",
        "~~###########~~~",
    }));
    const auto r = solver::solve(grid);
    EXPECT_FALSE(r.solved);
    // False means that the search ran out of positions, so the level is proven to have no
    // solution; a search stopped by its limit sets gaveUp instead.
    EXPECT_FALSE(r.gaveUp);
    EXPECT_EQ(r.problem, "no way to cover every goal tile and then walk out through the gate");

    // Pushed from the gate's side the same box frees the way.
    const auto mirrored = level(padded({
        "~~~~~~~~~~~~~~~~",
        "~~#########F#~~~",
        "~~#.-$-@--GX#~~~",
        "~~###########~~~",
    }));
    const auto m = solver::solve(mirrored);
    ASSERT_TRUE(m.solved) << m.problem;
    // From column 7 one walk and two pushes take the box from 5 to 3 and the player to 4. Seven
    // steps right then pass the gate at 10 and reach the exit at 11.
    EXPECT_EQ(m.solution, "lLLrrrrrrr");
}

TEST(Solver, TwoBoxesInARowDoNotMove) {
    const auto grid = level(padded({
        "~~~~~~~~~~~~~~~~",
        "~~###########F#~",
        "~~#@$$-..---GX#~",
        "~~#-###########~",
        "~~###~~~~~~~~~~~",
    }));
    const auto r = solver::solve(grid);
    EXPECT_FALSE(r.solved);
    EXPECT_EQ(r.problem, "no way to cover every goal tile and then walk out through the gate");
    // The second box occupies the cell the first would need. The replay counts steps from 1.
    EXPECT_EQ(solver::replay(grid, "R").error, "step 1 'R': the box cannot move there");
}

// The box starts in a corner, with walls above and to the left. A push along either axis needs a
// free cell on both sides of it, so it can never move, and the solver says so with a message of
// its own.
TEST(Solver, ReportsABoxThatCanNeverReachAGoal) {
    const auto grid = level(padded({
        "~~~~~~~~~~~~~~~~",
        "~~#########~~~~~",
        "~~#$------#~~~~~",
        "~~#-@---.-#~~~~~",
        "~~#-------#~~~~~",
        "~~~####g###~~~~~",
        "~~~~~~#X#~~~~~~~",
        "~~~~~~###~~~~~~~",
    }));
    const auto r = solver::solve(grid);
    EXPECT_FALSE(r.solved);
    EXPECT_EQ(r.problem, "a box starts where it can never reach a goal tile");
}

TEST(Solver, GivesUpAtTheStateLimit) {
    solver::Options options;
    // Far too few for any answer: unsolved with gaveUp set means that the outcome is unknown, not
    // that the level is impossible.
    options.maxStates = 1;
    const auto r = solver::solve(level(kOneBox), options);
    EXPECT_FALSE(r.solved);
    EXPECT_TRUE(r.gaveUp);
}

// Each kind of bad step has its own message with the step's number and letter. In "urrDldRurD" the
// box is pushed down to row 4 and right to column 7, directly above the gate; step 10 would push
// it into the gate and is refused.
TEST(Replay, PlaysEveryStepByTheGamesRules) {
    const auto grid = level(kOneBox);
    const struct {
        const char* moves;
        const char* error;
    } cases[] = {
        {"rRRddd", ""},
        {"x", "step 1 'x': not a move letter"},
        {"uu", "step 2 'u': walks into a wall or the closed gate"},
        {"rr", "step 2 'r': meets a box but is written as a walk"},
        {"R", "step 1 'R': is written as a push but meets no box"},
        {"rdrrd", "step 5 'd': walks into a wall or the closed gate"},
        {"rR", "the moves end before every goal tile is covered"},
        {"rRR", "the moves end before the exit"},
        {"rRRR", "step 4 'R': pushes a box after the boxes froze"},
        {"rRRdddu", "step 6 'd': reaches the exit before the last step"},
        {"urrDldRurD", "step 10 'D': the box cannot move there"},   // boxes never pass the gate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moves);
        const auto r = solver::replay(grid, c.moves);
        // ok and an empty error must always go together.
        EXPECT_EQ(r.ok, std::string(c.error).empty());
        EXPECT_EQ(r.error, c.error);
    }
    const auto good = solver::replay(grid, "rRRddd");
    EXPECT_EQ(good.pushes, 2);
    EXPECT_EQ(good.moves, 6);
}

TEST(Replay, ABoxLeavingItsTileUncoversItAndTheGateStaysShut) {
    const auto grid = level(padded({
        "~~~~~~~~~~~~~~~~",
        "~~#########~~~~~",
        "~~#---$.--#~~~~~",
        "~~#@*-----#~~~~~",
        "~~#-------#~~~~~",
        "~~~####g###~~~~~",
        "~~~~~~#X#~~~~~~~",
        "~~~~~~###~~~~~~~",
    }));
    // The first push takes the left box off its tile and the fourth step covers the other tile.
    // One tile is still bare, so the gate at step 8 is shut.
    EXPECT_EQ(solver::replay(grid, "RurRdrdd").error, "step 8 'd': walks into a wall or the closed gate");
    const auto back = solver::replay(grid, "RurRdLdrrdd");
    EXPECT_TRUE(back.ok) << back.error;
    // Left box, right box, left box again: two changes. The sixth step puts the left box back, and
    // only then does the gate open.
    EXPECT_EQ(back.boxChanges, 2);
    // The solver leaves the covered box alone and pushes only the other one.
    EXPECT_EQ(solver::solve(grid).pushes, 1);
}

// The first world's levels are small enough to search both ways here; both must agree with
// each other and with the stored solution.
TEST(ShippedLevels, BoundedAndBreadthFirstSearchesAgree) {
    const auto stored = levels::readSolutions(QUABRIX_DATA_DIR "/solutions.txt");
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        auto loaded = levels::loadLevel(QUABRIX_DATA_DIR "/scenes", n, legend());
        // The text after << is evaluated only when the assertion fails, so asking for the error
        // does not throw on a level that loaded.
        ASSERT_TRUE(std::holds_alternative<LevelGrid>(loaded)) << std::get<eng::LayoutError>(loaded).text();
        const auto& grid = std::get<LevelGrid>(loaded);
        solver::Options bfs;
        bfs.lowerBound = false;
        const auto a = solver::solve(grid);
        const auto b = solver::solve(grid, bfs);
        ASSERT_TRUE(a.solved && b.solved);
        EXPECT_EQ(a.pushes, b.pushes);
        // The lower bound can only spare the search work, so it must never visit more states than
        // the search without it.
        EXPECT_LE(a.states, b.states);
        const auto r = solver::replay(grid, stored.at(n));
        EXPECT_TRUE(r.ok) << r.error;
        // The stored solution has to match in pushes; its letters and its number of moves may
        // differ from what the solver finds here.
        EXPECT_EQ(r.pushes, a.pushes);
    }
}

}  // namespace

namespace {

// Level 20 as it stood: its search used to return a solution of 12 box changes and 122 moves,
// where 2 changes and 78 moves do with the same 23 pushes.
const std::vector<std::string> kThreeBoxes = {
    "~~t~~~#######~~~", "~~~b###.-@--#~~~", "~~#F#---.-#-#~~~", "~~#XG--#.-#-#~~~", "~~###---$-$-#~t~",
    "~~~~#--$#####~~~", "~~~b#---#~~bt~~~", "~~~~#####~~~~~~~", "~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~",
};

// The solution string is the one with the fewest moves, while boxChanges is the least among all
// solutions with the fewest pushes. The two need not come from the same solution, so the replay is
// compared in pushes and moves but not in changes.
TEST(Solver, StoresTheFewestMovesAndCountsTheFewestChangesAmongFewestPushSolutions) {
    const std::vector<std::string> twoBoxes = padded({
        "~~~~~~~~~~~~~~~~",
        "~~#########~~~~~",
        "~~#-$-.---#~~~~~",
        "~~#@------#~~~~~",
        "~~#-$-.---#~~~~~",
        "~~~####g###~~~~~",
        "~~~~~~#X#~~~~~~~",
        "~~~~~~###~~~~~~~",
    });
    for (const auto& rows : {kOneBox, twoBoxes, kThreeBoxes}) {
        const auto grid = level(rows);
        const auto want = exhaustive(grid);
        const auto r = solver::solve(grid);
        ASSERT_TRUE(r.solved) << r.problem;
        EXPECT_EQ(r.pushes, want.pushes);
        EXPECT_EQ(r.moves, want.moves);
        EXPECT_EQ(r.boxChanges, want.changes);
        const auto played = solver::replay(grid, r.solution);
        ASSERT_TRUE(played.ok) << played.error;
        EXPECT_EQ(played.pushes, r.pushes);
        EXPECT_EQ(played.moves, r.moves);
    }
    const auto r = solver::solve(level(kThreeBoxes));
    // Fixed numbers beside the comparison above, so an error shared by the solver and the
    // reference would still show.
    EXPECT_EQ(r.pushes, 23);
    EXPECT_EQ(r.boxChanges, 2);
    EXPECT_EQ(r.moves, 78);
}

// The input lists which box each push moved. A part ends where no box pushed so far is pushed
// again later: in 0 1 0 2 2 3 2 the only such place inside the list is after the third push, which
// makes two parts.
TEST(Solver, SplitsASolutionIntoPartsThatShareNoBox) {
    const struct {
        std::vector<int> boxes;
        int parts;
    } cases[] = {
        {{}, 0},
        {{0, 0, 0}, 1},
        {{0, 0, 1, 1, 2}, 3},        // one box after another
        {{0, 1, 0, 1}, 1},           // interleaved all the way
        {{0, 1, 0, 2, 2, 3, 2}, 2},  // 0 and 1 together, then 2 and 3 together
        {{0, 1, 1, 0, 2}, 2},        // a box waiting while another moves still binds them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.boxes));
        EXPECT_EQ(solver::independentParts(c.boxes), c.parts);
    }
    // Two boxes in rooms of their own, each pushed home in one go.
    const auto apart = solver::solve(level(padded({
        "~~~~~~~~~~~~~~~~",
        "~~#########~~~~~",
        "~~#-$-.---#~~~~~",
        "~~#@#######~~~~~",
        "~~#-$-.---#~~~~~",
        "~~##g######~~~~~",
        "~~~#X#~~~~~~~~~~",
        "~~~###~~~~~~~~~~",
    })));
    ASSERT_TRUE(apart.solved) << apart.problem;
    // One box is pushed home, then the other: a single change, and as neither is touched again,
    // two parts.
    EXPECT_EQ(apart.boxChanges, 1);
    EXPECT_EQ(apart.subProblems, 2);
    EXPECT_EQ(apart.awayPushes, 0);
}

TEST(Solver, CountsThePushesThatTakeABoxAwayFromEveryGoal) {
    const auto home = solver::solve(level(kOneBox));
    EXPECT_EQ(home.awayPushes, 0);
    EXPECT_EQ(home.subProblems, 1);
    // The box stands beside its tile, but the player can only get behind it from the far end:
    // four pushes away, then five back.
    const auto detour = solver::solve(level(padded({
        "~~#########~~~~~",
        "~~#.$-----#~~~~~",
        "~~#@-##---#~~~~~",
        "~~#g#######~~~~~",
        "~~#X#~~~~~~~~~~~",
        "~~###~~~~~~~~~~~",
    })));
    ASSERT_TRUE(detour.solved) << detour.problem;
    // The box goes from column 4 to 8, since only then is column 7 free for the player to step
    // down, round and up to column 9. From there it takes five pushes to reach the tile at 3.
    EXPECT_EQ(detour.pushes, 9);
    EXPECT_EQ(detour.awayPushes, 4);
}

TEST(GreedyEffort, CountsExpansionsUntilSolvedAndStopsAtTheCap) {
    EXPECT_EQ(solver::greedyEffort(level(kOneBox), 1000), 2u);   // the start, then one push from home
    const auto stuck = level(padded({
        "~~~~~~~~~~~~~~~~",
        "~~#########F#~~~",
        "~~#@-$-.--GX#~~~",
        "~~###########~~~",
    }));
    // A level that cannot be solved yields the cap itself, although this corridor holds far fewer
    // positions. A result equal to the cap therefore means not solved, not a measured effort.
    EXPECT_EQ(solver::greedyEffort(stuck, 1000), 1000u);
    const auto three = level(kThreeBoxes);
    // The caps differ, but the small level needs only 2 expansions, far below either of them.
    EXPECT_GT(solver::greedyEffort(three, 100000), solver::greedyEffort(level(kOneBox), 1000));
}

}  // namespace
