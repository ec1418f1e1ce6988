/*
 * Checks the rules that judge a set of levels: how far a room keeps from the on-screen buttons,
 * and whether difficulty rises through each world and from one world to the next. The checks under
 * test report in text, an empty string or list meaning no fault, so the tests compare wording as
 * well as outcome. Levels come either from drawn rows through gridOf or as made-up figures, which
 * need no solver run.
 */
#include "tools/solver/difficulty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/tools/grid_of.h"
#include "tools/solver/level_files.h"

namespace {

namespace levels = quabrix::levels;
using quabrix::LevelGrid;

using quabrix::testing::gridOf;

// Each case draws a whole view of 16 by 10 cells and gives the message expected, empty when the
// room is clear. Positions in the messages are column, then row, counted from 0: the X of the
// second drawing stands at (2, 1). The exit must keep 26 pixels, half a cell of 52, while a goal
// tile is measured against 6.
TEST(ButtonClearance, KeepsTheRoomHalfACellFromTheCornerButtons) {
    const struct {
        std::vector<std::string> rows;
        const char* fault;
    } cases[] = {
        {{"~~~~~~~~~~~~~~~~", "~~~#########~~~~", "~~~#---#---#~~~~", "~~~#-@-$-.-#~~~~", "~~~#-------#~~~~",
          "~~~~####g###~~~~", "~~~~~~~#X#~~~~~~", "~~~~~~~###~~~~~~", "~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~"},
         ""},
        // The exit beside the wall under H and P, 24 pixels from them.
        {{"~#F#~~~~~~~~~~~~", "~#X#########~~~~", "~#G#----.-.#~~~~", "~#@-$-##---#~~~~", "~#--$--#####~~~~",
          "~####--#~~~~~~~~", "~~~~#--#~~~~~~~~", "~~~~####~~~~~~~~", "~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~"},
         "the exit at (2, 1) lies under or within 26 pixels of the corner button H"},
        // A goal tile under player 1's up arrow.
        {{"~~~~~~~~~~~~~~~~", "~~~~~#########~~", "~~~~~#---#---#~~", "~#####-@-$---#~~", "~#-----------#~~",
          "~#.#######g###~~", "~###~~~~~#X#~~~~", "~~~~~~~~~###~~~~", "~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~"},
         "a goal tile at (2, 5) lies under or within 6 pixels of an on-screen key"},
        // Floor in the column beside the wall under T: 29 pixels off, clear.
        {{"~~~~~~~~~~~~~~~~", "~~~~~~~#######~~", "~~~~~~~#--$--#~~", "~~~~~~~#@--.--#~", "~~~~~~~#-----#~~",
          "~~~~~~~###g###~~", "~~~~~~~~~#X#~~~~", "~~~~~~~~~###~~~~", "~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EQ(levels::buttonClearance(gridOf(c.rows)), c.fault);
    }
}

// A hundred levels whose second, third and last figures grow with the level number, so each world
// rises and starts above the one before. Level 42, for example, gets 52, 21, 1, 1 and 420.
std::vector<levels::Figures> risingSet() {
    std::vector<levels::Figures> all;
    for (int n = 1; n <= 100; ++n) all.push_back({n, 10 + n, n / 2, 1, n % 3 == 0 ? 1 : 0, static_cast<std::size_t>(n * 10)});
    return all;
}

TEST(WorldOrder, EachWorldRisesAndStartsAboveTheLastOne) {
    EXPECT_TRUE(levels::worldOrderFaults(risingSet()).empty());

    // World 3 played backwards.
    auto backwards = risingSet();
    // Indices 40 to 59 hold levels 41 to 60.
    std::reverse(backwards.begin() + 40, backwards.begin() + 60);
    // The reversal moved the level numbers along with the figures. Renumbering leaves level 41
    // with the figures of the old level 60, and so on downwards.
    for (int i = 40; i < 60; ++i) backwards[static_cast<std::size_t>(i)].level = i + 1;
    const auto faults = levels::worldOrderFaults(backwards);
    // The world keeps the same twenty sets of figures and so the same median; only its inner order
    // is at fault.
    ASSERT_EQ(faults.size(), 1u);
    // rfind from position 0 that returns 0 means "starts with", which leaves the later digits of
    // the correlation open.
    EXPECT_EQ(faults[0].rfind("world 3: its levels do not rise in difficulty (rank correlation -0.9", 0), 0u) << faults[0];

    // World 4 as easy as world 1, in its own rising order.
    auto easy = risingSet();
    for (int i = 60; i < 80; ++i) {
        // Level 61 takes the figures of level 1, level 80 those of level 20. The copy rises within
        // itself, so only its median is reported.
        auto f = easy[static_cast<std::size_t>(i - 60)];
        f.level = i + 1;
        easy[static_cast<std::size_t>(i)] = f;
    }
    const auto low = levels::worldOrderFaults(easy);
    ASSERT_EQ(low.size(), 1u);
    EXPECT_EQ(low[0].rfind("world 4: its median difficulty ", 0), 0u) << low[0];
    EXPECT_TRUE(levels::worldOrderFaults({easy.begin(), easy.begin() + 20}).empty());   // an unfinished set
}

TEST(WorldOrder, RanksTiesByPushesThenShareTheRest) {
    std::vector<levels::Figures> world;
    for (int n = 1; n <= 4; ++n) world.push_back({n, 10, 3, 1, 0, 7});   // all alike
    // Levels alike in every figure share one rank. Without any spread a plain correlation would be
    // 0 / 0; the answer here must be 0.
    EXPECT_DOUBLE_EQ(levels::rankCorrelation(world), 0);
    for (int n = 0; n < 4; ++n) world[static_cast<std::size_t>(n)].pushes = 10 + n;   // pushes break the ties
    EXPECT_DOUBLE_EQ(levels::rankCorrelation(world), 1);
    EXPECT_GT(levels::difficulty({1, 10, 4, 1, 0, 7}), levels::difficulty({1, 10, 4, 3, 0, 7}));   // parts ease it
}

}  // namespace
