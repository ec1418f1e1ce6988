/*
 * Checks two helpers around level files: the canonical shape, which recognises the same level
 * however it is turned or mirrored, and the solutions file, which is written, read back and
 * refused when damaged. Grids are drawn as rows of characters and turned into a LevelGrid by
 * gridOf.
 */
#include "tests/tools/grid_of.h"
#include "tools/solver/level_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using quabrix::LevelGrid;
namespace levels = quabrix::levels;

// The view of 16 by 10 cells, with the box at column 6 and the goal tile at column 8 of row 3.
const std::vector<std::string> kRows = {
    "~~~~~~~~~~~~~~~~", "~~#########~~~~~", "~~#---#---#~~~~~", "~~#-@-$-.-#~~~~~", "~~#-------#~~~~~",
    "~~~####g###~~~~~", "~~~~~~#X#~~~~~~~", "~~~~~~###~~~~~~~", "~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~",
};

using quabrix::testing::gridOf;

// Swaps left and right. The rows come in by value, so the caller's drawing stays as it was.
std::vector<std::string> mirrored(std::vector<std::string> rows) {
    for (auto& r : rows) std::reverse(r.begin(), r.end());
    return rows;
}

TEST(CanonicalShape, IsTheSameForMirrorImagesAndDiffersForAnotherLevel) {
    const auto shape = levels::canonicalShape(gridOf(kRows));
    EXPECT_EQ(levels::canonicalShape(gridOf(mirrored(kRows))), shape);
    auto upsideDown = kRows;
    // Only the first eight rows are turned over; the last two are empty and stay at the bottom.
    std::reverse(upsideDown.begin(), upsideDown.end() - 2);   // stays inside the view
    EXPECT_EQ(levels::canonicalShape(gridOf(upsideDown)), shape);

    auto moved = kRows;
    // The box goes from column 6 of row 3 to column 4 of row 4. The walls and the numbers of boxes
    // and tiles stay the same, so the shape has to depend on where the box stands.
    moved[4][4] = '$';
    moved[3][6] = '-';
    EXPECT_NE(levels::canonicalShape(gridOf(moved)), shape);
}

TEST(CanonicalShape, SeesAQuarterTurn) {
    const std::vector<std::string> wide = {
        "~~~~~~~~~~~~~~~~", "~~#####~~~~~~~~~", "~~#@$.#~~~~~~~~~", "~~#---#~~~~~~~~~", "~~#---#~~~~~~~~~",
        "~~##g##~~~~~~~~~", "~~~#X#~~~~~~~~~~", "~~~###~~~~~~~~~~", "~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~",
    };
    const auto shape = levels::canonicalShape(gridOf(wide));
    // Transpose by hand: column c of `wide` becomes row c.
    std::vector<std::string> t(10, std::string(16, '~'));
    // The room fits into the first ten columns, so a square of 10 by 10 is enough and the other
    // columns stay empty. The player at row 2, column 3 ends up at row 3, column 2.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) t[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = wide[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    // The end marker no longer stands above the exit; the shape does not look at it.
    EXPECT_EQ(levels::canonicalShape(gridOf(t)), shape);
}

TEST(Solutions, ReadBackWhatWasWritten) {
    const std::string path = testing::TempDir() + "solutions_roundtrip.txt";
    // 1 and 100 are the lowest and highest levels the file accepts; 0 and 101 are refused in the
    // test below.
    const std::map<int, std::string> written = {{1, "rRRddd"}, {100, "uULd"}};
    levels::writeSolutions(path, written);
    EXPECT_EQ(levels::readSolutions(path), written);
    std::remove(path.c_str());
}

TEST(Solutions, RefuseDamagedLines) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1 rR\n1 lL\n", ":2: level 1 given twice"},
        {"# c\n0 rR\n", ":2: expected 'LEVEL MOVES'"},
        {"101 rR\n", ":1: expected 'LEVEL MOVES'"},
        {"5\n", ":1: expected 'LEVEL MOVES'"},
        {"5 rR extra\n", ":1: expected 'LEVEL MOVES'"},
    };
    const std::string path = testing::TempDir() + "solutions_damaged.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before it is read. Opening it again empties what the last case wrote.
        std::ofstream(path) << c.text;
        try {
            levels::readSolutions(path);
            // Reached only when nothing was thrown, that is when the damaged text was taken as
            // valid.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), path + c.message);
        }
    }
    std::remove(path.c_str());
}

}  // namespace
