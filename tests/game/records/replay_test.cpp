// Every level's stored solution played through the game from the level's entry to its end
// screen: proof that the levels, the solver's rules and the game's rules agree.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/common/game.h"
#include "game/layouts/solutions.h"
#include "game/play/play.h"
#include "game/records/oProximo.h"
#include "game/records/oSubmit.h"
#include "game/records/records.h"
#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix {
namespace {

using eng::Key;

// Plays a stored string of moves for each level, one key press per letter, from the level's entry
// to its end screen. The moves are read once into a table shared by the tests. After each press
// the game is stepped until everything rests, and the player must then stand exactly one cell
// further. Once the last move has completed the level, the saved progress and time are checked and
// Next is followed into the level after it.
const std::map<int, std::string>& solucoes() {
    static const std::map<int, std::string> table = readSolutions(defaultDataDir() + "/solutions.txt");
    return table;
}

struct Passo {
    Key tecla;
    double dx, dy;
};

// Capital and small letters give the same key and distance. One cell is 52 pixels and y grows
// downwards, so up is -52. Any other character returns false and leaves the step unset.
bool passoDe(char c, Passo& p) {
    switch (c) {
    case 'u': case 'U': p = {Key::W, 0, -52}; return true;
    case 'd': case 'D': p = {Key::S, 0, 52}; return true;
    case 'l': case 'L': p = {Key::A, -52, 0}; return true;
    case 'r': case 'R': p = {Key::D, 52, 0}; return true;
    default: return false;
    }
}

// At rest means the player is on the grid without speed and no oMonte is moving. A missing player
// counts as rest, because the last move removes it and the wait has to end there too.
bool parado(eng::World& w) {
    const oPlayerArrows* p = w.first<oPlayerArrows>();
    if (p && (p->hspeed != 0 || p->vspeed != 0 || !eng::World::aligned(*p))) return false;
    for (const oMonte* m : w.all<oMonte>())
        if (m->hspeed != 0 || m->vspeed != 0) return false;
    return true;
}

class Replay : public ::testing::TestWithParam<int> {};

TEST_P(Replay, StoredSolutionCompletesTheLevelAndLeadsOn) {
    const int n = GetParam();
    auto it = solucoes().find(n);
    ASSERT_NE(it, solucoes().end()) << "no stored solution for level " << n;
    const std::string& moves = it->second;

    QuabrixHarness h;
    eng::World& w = h.world();
    h.enterScene(n + 16);
    ASSERT_EQ(w.sceneName(), "room_level" + std::to_string(n));
    h.step();

    for (std::size_t i = 0; i < moves.size(); ++i) {
        // Fetched again for each move, since completion destroys the player and an old pointer
        // would dangle.
        const oPlayerArrows* p = w.first<oPlayerArrows>();
        ASSERT_NE(p, nullptr) << "level " << n << ": no player before move " << i << " of " << moves;
        Passo passo{};
        ASSERT_TRUE(passoDe(moves[i], passo)) << "level " << n << ": bad move '" << moves[i] << "'";
        // The target is worked out before the key goes down, while the player still stands on its
        // starting cell.
        const double alvoX = p->x + passo.dx, alvoY = p->y + passo.dy;
        h.keyDown(passo.tecla);
        h.step();
        // Released after one frame, so that one letter moves one cell and does not run on into a
        // second.
        h.keyUp(passo.tecla);
        ASSERT_GE(h.stepUntil([&] { return parado(w); }, 60), 0) << "level " << n << ": move " << i;
        if (const oPlayerArrows* depois = w.first<oPlayerArrows>()) {
            ASSERT_EQ(depois->x, alvoX) << "level " << n << ": move " << i << " '" << moves[i] << "'";
            ASSERT_EQ(depois->y, alvoY) << "level " << n << ": move " << i << " '" << moves[i] << "'";
        } else {
            // The player may be gone only after the final letter; a solution with moves left over
            // fails here.
            ASSERT_EQ(i + 1, moves.size()) << "level " << n << ": completed before the last move";
        }
    }

    // The end screen, with the progress and the times stored.
    ASSERT_EQ(h.g().gameOver, 1) << "level " << n << ": the solution did not reach the exit";
    EXPECT_TRUE(w.exists<oFimFase>());
    EXPECT_EQ(h.saveReal("SaveGame.sav", "Levels", "Level" + std::to_string(n), 0), 2);
    EXPECT_EQ(h.saveReal("SaveGame.sav", "Levels", "Level" + std::to_string(n + 1), 0), 1);
    // A time of 0 is valid for a quick replay; the default of -1 would mean that no time was
    // stored.
    EXPECT_GE(h.saveReal("SaveGame.sav", "Tempo", "room_level" + std::to_string(n), -1), 0);

    if (n == 100) {
        EXPECT_TRUE(w.exists<oSubmit>());
        EXPECT_FALSE(w.exists<oProximo>());
        return;
    }
    // Next opens the following level.
    h.keyDown(Key::N);
    h.step();
    h.keyUp(Key::N);
    // Scene n + 17 is level n + 1. Five seconds of frames leave room for the fade and the level's
    // card.
    ASSERT_GE(h.stepUntil([&] { return w.sceneIndex() == n + 17; }, 5 * 60), 0) << "level " << n;
    h.step();
    EXPECT_TRUE(w.exists<oPlayerArrows>());
    EXPECT_EQ(h.g().gameOver, 0);
}

// The end of Range is exclusive, so this covers levels 1 to 100.
INSTANTIATE_TEST_SUITE_P(AllLevels, Replay, ::testing::Range(1, 101),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
} // namespace quabrix
