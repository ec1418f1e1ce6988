#include "tools/solver/solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/solver/level_files.h"

namespace {

using quabrix::LevelGrid;
namespace solver = quabrix::solver;
namespace levels = quabrix::levels;

const eng::Legend& legend() {
    static const eng::Legend l = levels::loadLegend(QUABRIX_DATA_DIR "/scenes");
    return l;
}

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

std::vector<std::string> padded(std::vector<std::string> rows) {
    while (rows.size() < 10) rows.push_back("~~~~~~~~~~~~~~~~");
    return rows;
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
    for (bool bound : {true, false}) {
        SCOPED_TRACE(bound ? "A*" : "breadth-first");
        solver::Options options;
        options.lowerBound = bound;
        const auto r = solver::solve(grid, options);
        ASSERT_TRUE(r.solved) << r.problem;
        EXPECT_EQ(r.pushes, 2);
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
    EXPECT_EQ(solver::replay(grid, "R").error, "step 1 'R': the box cannot move there");
}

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
    options.maxStates = 1;
    const auto r = solver::solve(level(kOneBox), options);
    EXPECT_FALSE(r.solved);
    EXPECT_TRUE(r.gaveUp);
}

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
    EXPECT_EQ(solver::replay(grid, "RurRdrdd").error, "step 8 'd': walks into a wall or the closed gate");
    const auto back = solver::replay(grid, "RurRdLdrrdd");
    EXPECT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.boxChanges, 2);
    EXPECT_EQ(solver::solve(grid).pushes, 1);
}

// The first world's levels are small enough to search both ways here; both must agree with
// each other and with the stored solution.
TEST(ShippedLevels, BoundedAndBreadthFirstSearchesAgree) {
    const auto stored = levels::readSolutions(QUABRIX_DATA_DIR "/solutions.txt");
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        auto loaded = levels::loadLevel(QUABRIX_DATA_DIR "/scenes", n, legend());
        ASSERT_TRUE(std::holds_alternative<LevelGrid>(loaded)) << std::get<eng::LayoutError>(loaded).text();
        const auto& grid = std::get<LevelGrid>(loaded);
        solver::Options bfs;
        bfs.lowerBound = false;
        const auto a = solver::solve(grid);
        const auto b = solver::solve(grid, bfs);
        ASSERT_TRUE(a.solved && b.solved);
        EXPECT_EQ(a.pushes, b.pushes);
        EXPECT_LE(a.states, b.states);
        const auto r = solver::replay(grid, stored.at(n));
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.pushes, a.pushes);
    }
}

}  // namespace
