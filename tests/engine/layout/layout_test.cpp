/*
 * Checks the layout parser, the legend parser and the bounded file reader that feed scenes from
 * text. parseLayout returns either a Layout or a LayoutError, while parseLegend and readTextFile
 * throw a LayoutFileError. Errors carry a file, a line and a message, and the tests compare these
 * word for word, so rewording a message means changing it here too. Grid tests share one legend
 * and rely on cells of 52 pixels.
 */
#include "engine/layout/layout.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <ostream>
#include <string>

namespace {

// Covers the three kinds of entry: one type, no type for a known but empty cell, and two types
// that are both placed in the same cell, in this order.
const eng::Legend kLegend = {{'#', {"oWall"}}, {'-', {}}, {'*', {"oGoal", "oBox"}}, {'@', {"oHero"}}};

std::string twoByTwoGrid(const std::string& rows) {
    return "scene room_small\nsize 104 104\ngrid\n" + rows + "end\n";
}

TEST(ParseLayout, KeepsPlacementsInFileOrderWithGridCellsWhereTheGridStands) {
    const std::string text =
        "# a comment\n"
        "scene room_test\n"
        "size 156 104\n"
        "place oFirst -10 2.5\n"
        "\n"
        "grid\n"
        "#@-\n"
        "-*#\n"
        "end\n"
        "  place oLast 300 -0.25  \n";
    auto parsed = eng::parseLayout(text, kLegend, "test.txt");
    // The text after << is evaluated only when the assertion fails, so asking for the error cannot
    // throw for a layout that parsed.
    ASSERT_TRUE(std::holds_alternative<eng::Layout>(parsed)) << std::get<eng::LayoutError>(parsed).text();
    const auto& layout = std::get<eng::Layout>(parsed);
    EXPECT_EQ(layout.sceneName, "room_test");
    EXPECT_EQ(layout.width, 156);
    EXPECT_EQ(layout.height, 104);
    EXPECT_EQ(layout.grid, (std::vector<std::string>{"#@-", "-*#"}));
    // Lines are counted from 1, with comments and blank lines included, so that messages match
    // what an editor shows.
    EXPECT_EQ(layout.gridFirstLine, 7);

    struct Expected { const char* type; double x, y; int line; };
    const Expected expected[] = {
        {"oFirst", -10, 2.5, 4}, {"oWall", 0, 0, 7},  {"oHero", 52, 0, 7},     {"oGoal", 52, 52, 8},
        {"oBox", 52, 52, 8},     {"oWall", 104, 52, 8}, {"oLast", 300, -0.25, 10},
    };
    // Stops the test on a wrong count, since the loop below would otherwise index past the end.
    ASSERT_EQ(layout.placements.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layout.placements[i].type, expected[i].type);
        EXPECT_EQ(layout.placements[i].x, expected[i].x);
        EXPECT_EQ(layout.placements[i].y, expected[i].y);
        EXPECT_EQ(layout.placements[i].line, expected[i].line);
    }
}

TEST(ParseLayout, DefaultsToTheViewSizeAndAllowsAShortGrid) {
    // Without a size line the scene is 832 by 520. Sixteen cells of 52 fill the width, the last
    // one starting at 15 * 52 = 780, and one row is enough although ten would fit.
    auto parsed = eng::parseLayout("scene s\ngrid\n################\nend\n", {{'#', {"oWall"}}}, "f");
    ASSERT_TRUE(std::holds_alternative<eng::Layout>(parsed));
    const auto& layout = std::get<eng::Layout>(parsed);
    EXPECT_EQ(layout.width, 832);
    EXPECT_EQ(layout.height, 520);
    EXPECT_EQ(layout.placements.size(), 16u);
    EXPECT_EQ(layout.placements.back().x, 780);
}

TEST(ParseLayout, AcceptsWindowsLineEnds) {
    // The size allows two columns, so a carriage return left on the row would make it three
    // characters long and get it refused.
    auto parsed = eng::parseLayout("scene s\r\nsize 104 52\r\ngrid\r\n#@\r\nend\r\n", kLegend, "f");
    ASSERT_TRUE(std::holds_alternative<eng::Layout>(parsed)) << std::get<eng::LayoutError>(parsed).text();
    EXPECT_EQ(std::get<eng::Layout>(parsed).grid[0], "#@");
}

struct Damaged {
    const char* name;
    std::string text;
    // The line the error must name, counted from 1 in the text above.
    int line;
    const char* message;
};

// GoogleTest finds this by its name and argument type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const Damaged& c, std::ostream* os) { *os << c.name; }

class DamagedLayout : public testing::TestWithParam<Damaged> {};

TEST_P(DamagedLayout, NamesFileLineAndFault) {
    const auto& c = GetParam();
    auto parsed = eng::parseLayout(c.text, kLegend, "data/scenes/room_x.txt");
    ASSERT_TRUE(std::holds_alternative<eng::LayoutError>(parsed));
    const auto& e = std::get<eng::LayoutError>(parsed);
    EXPECT_EQ(e.file, "data/scenes/room_x.txt");
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.message, c.message);
    // Checks the joined form as well, which reads file, line and message with colons between.
    EXPECT_EQ(e.text(), "data/scenes/room_x.txt:" + std::to_string(c.line) + ": " + c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedLayout,
    testing::Values(
        Damaged{"UnknownCharacter", twoByTwoGrid("#-\n-x\n"), 5, "unknown character 'x' in column 2"},
        Damaged{"ControlCharacter", twoByTwoGrid("#\t\n--\n"), 4, "unknown character '\\x09' in column 2"},
        Damaged{"ShortRow", twoByTwoGrid("#-\n-\n"), 5, "grid row has 1 characters, expected 2"},
        Damaged{"LongRow", twoByTwoGrid("#--\n"), 4, "grid row has 3 characters, expected 2"},
        Damaged{"TrailingSpaceInRow", twoByTwoGrid("#- \n"), 4, "grid row has 3 characters, expected 2"},
        Damaged{"TooManyRows", twoByTwoGrid("##\n--\n##\n"), 6, "too many grid rows, at most 2"},
        Damaged{"GridWithoutEnd", "scene s\nsize 104 104\ngrid\n#-\n", 3, "grid without end"},
        Damaged{"UnknownDirective", "scene s\nplase oBox 0 0\n", 2, "unknown directive 'plase'"},
        Damaged{"BadNumber", "scene s\nplace oBox 0 1x\n", 2, "bad number '1x'"},
        Damaged{"NotANumber", "place oBox nan 0\n", 1, "bad number 'nan'"},
        Damaged{"PlaceMissingY", "place oBox 0\n", 1, "place needs a type, x and y"},
        Damaged{"BadSize", "size 832 -520\n", 1, "bad number '-520'"},
        Damaged{"SizeTooLarge", "size 832 2600000\n", 1, "size 2600000 is out of range: 1 to 16384 pixels"},
        Damaged{"PlacementFarAway", "place oBox 1e60 0\n", 1,
                "position 1e60 is out of range: -1000000 to 1000000"},
        Damaged{"PlacementPastAWholeNumber", "place oBox 0 -2147483649\n", 1,
                "position -2147483649 is out of range: -1000000 to 1000000"},
        Damaged{"SizeNotInCells", "size 100 104\ngrid\nend\n", 2, "scene size 100 by 104 is not a whole number of cells"},
        Damaged{"SizeAfterGrid", twoByTwoGrid("##\n") + "size 208 208\n", 6, "size must come before the grid"},
        Damaged{"SecondGrid", twoByTwoGrid("##\n") + "grid\nend\n", 6, "a second grid"},
        Damaged{"EndWithoutGrid", "scene s\nend\n", 2, "end without grid"},
        Damaged{"SceneWithoutName", "scene\n", 1, "scene needs one name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseLegend, ReadsQuotedCharactersTheirTypesAndRemarks) {
    const auto legend = eng::parseLegend(
        "# walls and such\n"
        "'#' oParede   # wall\n"
        "'-'\n"
        "\n"
        "'*' oFechado oMonte\n",
        "legend.txt");
    ASSERT_EQ(legend.size(), 3u);
    // The quoted '#' is a grid character, while an unquoted one starts a remark, either on its own
    // line or after the types.
    EXPECT_EQ(legend.at('#'), std::vector<std::string>{"oParede"});
    // An entry without types is kept as an empty list, which differs from a character that is not
    // in the legend at all.
    EXPECT_TRUE(legend.at('-').empty());
    EXPECT_EQ(legend.at('*'), (std::vector<std::string>{"oFechado", "oMonte"}));
}

TEST(ParseLegend, RefusesDamagedEntriesNamingTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"'#' oParede\n'#' oMonte\n", "legend.txt:2: character '#' given twice"},
        {"'#' oParede\nx oMonte\n", "legend.txt:2: expected a quoted character, as in '#' oParede"},
        {"'ab' oMonte\n", "legend.txt:1: expected one character between quotes"},
        {"' ' oMonte\n", "legend.txt:1: a grid character cannot be blank"},
        {"'a'oMonte\n", "legend.txt:1: expected a space after the quoted character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            eng::parseLegend(c.text, "legend.txt");
            // Reached only when the parser did not throw, so an accepted entry fails the test
            // instead of passing unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const eng::LayoutFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(ReadTextFile, NamesAFileThatCannotBeRead) {
    try {
        eng::readTextFile("/nonexistent/room.txt");
        ADD_FAILURE() << "read";
    } catch (const eng::LayoutFileError& e) {
        EXPECT_EQ(e.error().file, "/nonexistent/room.txt");
        EXPECT_EQ(std::string(e.what()), "/nonexistent/room.txt:0: cannot be read");
    }
}

// A pipe or a device in a layout's place must not hang the game or fill its memory.
TEST(ReadTextFile, RefusesWhatIsNoPlainFileAndFilesPastTheBound) {
    // mkdtemp writes the chosen name over the six X characters in place, so the string must be
    // writable and is used afterwards as the real path.
    std::string dir = (std::filesystem::temp_directory_path() / "quabrix-layout-XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    const std::string pipe = dir + "/room_pipe.txt", big = dir + "/room_big.txt";
    // Nobody writes to this pipe, so a plain blocking open for reading would wait forever.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // One byte past the bound, the smallest size that must be refused. The temporary stream closes
    // at the end of the statement, so the file is complete before it is read.
    std::ofstream(big) << std::string(eng::kMaxLayoutFileBytes + 1, '#');
    // /dev/zero never ends, so reading it until the end would never finish.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {pipe, pipe + ":0: is a pipe, not a file"},
        {"/dev/zero", "/dev/zero:0: is a device, not a file"},
        {dir, dir + ":0: is a folder, not a file"},
        {big, big + ":0: is larger than 4 MiB"},
    };
    for (const auto& c : cases) {
        try {
            eng::readTextFile(c.path);
            ADD_FAILURE() << c.path << " was read";
        } catch (const eng::LayoutFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
