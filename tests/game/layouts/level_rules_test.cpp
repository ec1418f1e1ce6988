/*
 * Checks the level rules on small levels written as text. kGood keeps every rule; the level tests
 * take it, or a copy changed by with, wrap it in levelText, run it through parse and hand the
 * layout to buildLevelGrid or checkLevelRules. The BrokenLevel table gives for each fault the
 * message and the line of the text that must be reported. The last test samples points against the
 * areas of the on-screen keys, which reachable cells must not lie under.
 */
#include "game/layouts/level_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using quabrix::CellKind;

// One character can place several objects in its cell: * is a goal with a box on it, g a gate that
// carries the end marker, F a wall that carries it. G and F let a test place gate and marker
// apart. Both - and ~ place nothing.
const eng::Legend kLegend = {
    {'#', {"oParede"}},        {'$', {"oMonte"}},   {'.', {"oFechado"}},       {',', {"oFechado2"}},
    {'*', {"oFechado", "oMonte"}}, {'@', {"oPlayerArrows"}}, {'G', {"oPortaoFechado"}},
    {'g', {"oPortaoFechado", "oFinal"}}, {'F', {"oParede", "oFinal"}}, {'X', {"oSaidaFase"}},
    {'-', {}}, {'~', {}}, {'b', {"oMoitaInterna"}},
};

// A small level that keeps every rule: the gate below the room, the exit below the gate.
const std::vector<std::string> kGood = {
    "~~~~~~~~~~~~~~~~",  //
    "~~#########~~~~~",  //
    "~~#-------#~~~~~",  //
    "~~#-@-$-.-#~~~~~",  //
    "~~#-------#~~~~~",  //
    "~~~####g###~~~~~",  //
    "~~~~~~#X#~~~~~~~",  //
    "~~~~~~###~~~~~~~",  //
    "~~~~~~~~~~~~~~~~",  //
    "~~~~~~~~~~~~~~~~",
};
const std::vector<std::string> kServices = {"place oControl 0 0", "place oClock 0 0", "place oPause 0 0",
                                            "place oMusica 0 0"};
constexpr int kGridLine = 4;   // rows start on line 5

// The size fits kGood at 52 units a cell: 832 / 52 = 16 columns and 520 / 52 = 10 rows.
std::string levelText(const std::vector<std::string>& rows, const std::vector<std::string>& after = kServices) {
    std::string text = "scene room_level1\nsize 832 520\nplace oChao 0 0\ngrid\n";
    for (const auto& r : rows) text += r + "\n";
    text += "end\n";
    for (const auto& a : after) text += a + "\n";
    return text;
}

eng::Layout parse(const std::string& text) {
    auto parsed = eng::parseLayout(text, kLegend, "room_level1.txt");
    // On a parse error the failure is recorded with the parser's text, then std::get throws, so no
    // rule is checked on a missing layout.
    if (auto* e = std::get_if<eng::LayoutError>(&parsed)) ADD_FAILURE() << e->text();
    return std::get<eng::Layout>(parsed);
}

// The rows are taken by value, so kGood stays as it is and calls can be nested to change several
// cells. Column comes before row; both count from 0 and must lie inside the grid.
std::vector<std::string> with(std::vector<std::string> rows, int col, int row, char c) {
    rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = c;
    return rows;
}

TEST(LevelGrid, ModelsWallsGateExitAndPlayObjects) {
    auto built = quabrix::buildLevelGrid(parse(levelText(kGood)), "room_level1.txt");
    ASSERT_TRUE(std::holds_alternative<quabrix::LevelGrid>(built));
    const auto& g = std::get<quabrix::LevelGrid>(built);
    EXPECT_EQ(g.columns, 16);
    EXPECT_EQ(g.rows, 10);
    EXPECT_EQ(g.player, g.index(4, 3));
    EXPECT_EQ(g.boxes, std::vector<int>{g.index(6, 3)});
    EXPECT_EQ(g.goals, std::vector<int>{g.index(8, 3)});
    EXPECT_EQ(g.gate, g.index(7, 5));
    // The g cell holds gate and marker together, so both have the same index.
    EXPECT_EQ(g.marker, g.index(7, 5));
    EXPECT_EQ(g.exits, std::vector<int>{g.index(7, 6)});
    EXPECT_EQ(g.at(g.index(2, 1)), CellKind::Wall);
    EXPECT_EQ(g.at(g.index(7, 5)), CellKind::Gate);
    EXPECT_EQ(g.at(g.index(0, 0)), CellKind::Floor);
    EXPECT_EQ(g.goalLook, 1);
}

TEST(LevelRules, AcceptAGoodLevel) {
    auto error = quabrix::checkLevelRules(parse(levelText(kGood)), "room_level1.txt");
    // The message is evaluated only when the check fails, which is when error holds a value.
    EXPECT_FALSE(error) << error->text();
}

TEST(LevelRules, PlayerTwoMayStandOnAGoalTileBesidePlayerOne) {
    // Walls on three sides; the only free neighbour holds an uncovered goal tile.
    auto rows = with(with(with(kGood, 3, 3, '#'), 4, 2, '#'), 4, 4, '#');
    // The goal moves from (8, 3) to (5, 3), so there is still one box for one goal and no other
    // rule is broken.
    rows = with(with(rows, 5, 3, '.'), 8, 3, '-');
    auto error = quabrix::checkLevelRules(parse(levelText(rows)), "room_level1.txt");
    EXPECT_FALSE(error) << error->text();
}

struct Broken {
    const char* name;
    std::string text;
    int line;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Broken;
// failures then show the short name instead of raw bytes.
void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }

class BrokenLevel : public testing::TestWithParam<Broken> {};

TEST_P(BrokenLevel, IsRefusedWithFileLineAndFault) {
    const auto& c = GetParam();
    auto error = quabrix::checkLevelRules(parse(c.text), "room_level1.txt");
    // Fatal, because the lines below read through error.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, "room_level1.txt");
    EXPECT_EQ(error->message, c.message);
    EXPECT_EQ(error->line, c.line);
}

std::vector<std::string> servicesWithout(const std::string& type) {
    std::vector<std::string> out;
    for (const auto& s : kServices)
        if (s.find(type) == std::string::npos) out.push_back(s);
    return out;
}

std::vector<std::string> servicesPlus(const std::string& line) {
    auto out = kServices;
    out.push_back(line);
    return out;
}

// Several entries make a second change so that only the tested rule breaks. GoalsOfBothLooks adds
// a box along with the second goal, keeping 2 for 2; its line is 8 because the goal in row 2 comes
// first and the one in row 3 clashes with it. Placed boxes use scene units: (104, 52) is column 2,
// row 1, a wall; 100 is no multiple of 52; 832 is column 16, one past the last. The names become
// test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLevel,
    testing::Values(
        Broken{"NoPlayer", levelText(with(kGood, 4, 3, '-')), kGridLine,
               "no player 1 oPlayerArrows; a level has exactly one"},
        Broken{"TwoPlayers", levelText(with(kGood, 3, 4, '@')), 9,
               "a second player 1 oPlayerArrows; a level has exactly one"},
        Broken{"NoGate", levelText(with(kGood, 7, 5, 'F')), kGridLine,
               "no closed gate oPortaoFechado; a level has exactly one"},
        Broken{"TwoGates", levelText(with(kGood, 5, 5, 'G')), 10,
               "a second closed gate oPortaoFechado; a level has exactly one"},
        Broken{"NoEndMarker", levelText(with(kGood, 7, 5, 'G')), kGridLine,
               "no end marker oFinal; a level has exactly one"},
        Broken{"NoExit", levelText(with(kGood, 7, 6, '#')), kGridLine, "no exit oSaidaFase; a level needs at least one"},
        Broken{"GoalsOfBothLooks", levelText(with(with(kGood, 8, 2, ','), 6, 2, '$')), 8,
               "goal tiles of both looks (oFechado and oFechado2); a level uses one"},
        Broken{"MoreBoxesThanGoals", levelText(with(kGood, 6, 2, '$')), kGridLine,
               "2 boxes for 1 goal tiles; they must match"},
        Broken{"NoGoal", levelText(with(with(kGood, 8, 3, '-'), 6, 3, '-')), kGridLine, "no goal tile"},
        Broken{"EveryGoalCovered", levelText(with(with(kGood, 8, 3, '*'), 6, 3, '-')), kGridLine,
               "every goal tile starts under a box; the gate would open at once"},
        Broken{"MarkerNotAboveTheExit", levelText(with(with(kGood, 7, 5, 'G'), 6, 5, 'F')), 10,
               "the end marker oFinal must stand one cell above an exit"},
        Broken{"ExitReachableWithTheGateClosed", levelText(with(with(kGood, 6, 5, '-'), 6, 6, '-')), 11,
               "the exit at (7, 6) can be reached before the gate opens"},
        Broken{"ExitBehindAWall", levelText(with(with(with(kGood, 7, 5, 'G'), 7, 6, 'F'), 7, 7, 'X')), 12,
               "the exit below the end marker cannot be reached through the open gate"},
        Broken{"OpenToTheEdge", levelText(with(kGood, 5, 1, '-')), 5,
               "the cell (5, 0) can be reached and lies at the edge of the scene, open to the outside"},
        Broken{"UnderTheUpKey",
               levelText(with(with(with(with(with(kGood, 2, 5, '-'), 1, 5, '#'), 2, 6, '#'), 3, 5, '-'), 3, 6, '#')), 10,
               "the cell (2, 5) can be reached but lies under an on-screen key"},
        Broken{"SceneryInTheRoom", levelText(with(kGood, 6, 2, 'b')), 7,
               "scenery at (6, 2) stands on a cell the players can reach"},
        Broken{"NoRoomForPlayerTwo",
               levelText(with(with(with(with(with(kGood, 3, 3, '#'), 4, 2, '#'), 4, 4, '#'), 5, 3, '$'), 6, 2, '.')),
               8, "player 1 has no free cell beside it for player 2"},
        Broken{"NoClock", levelText(kGood, servicesWithout("oClock")), kGridLine,
               "no oClock; a level holds exactly one"},
        Broken{"TwoPauses", levelText(kGood, servicesPlus("place oPause 10 10")), kGridLine,
               "more than one oPause; a level holds exactly one"},
        Broken{"CoveredTilePlaced", levelText(kGood, servicesPlus("place oAberto 104 104")), 20,
               "oAberto is made during play and cannot be placed"},
        Broken{"BoxOffTheCells", levelText(kGood, servicesPlus("place oMonte 100 104")), 20,
               "oMonte at (100, 104) is not on a cell of the grid"},
        Broken{"BoxOutsideTheGrid", levelText(kGood, servicesPlus("place oMonte 832 0")), 20,
               "oMonte at (832, 0) is not on a cell of the grid"},
        Broken{"BoxInAWall", levelText(kGood, servicesPlus("place oMonte 104 52")), 20,
               "oMonte and oParede cannot share the cell (2, 1)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OnScreenKeys, CoverTheCornersAndTheBottomMiddle) {
    const auto keys = quabrix::onScreenKeyRects(832, 520);
    auto covered = [&](int x, int y) {
        // Left and top edges count as covered, right and bottom do not, so areas that merely touch
        // never share a point.
        return std::any_of(keys.begin(), keys.end(),
                           [&](const auto& k) { return x >= k.x && x < k.x + k.w && y >= k.y && y < k.y + k.h; });
    };
    EXPECT_TRUE(covered(10, 15));     // H
    EXPECT_TRUE(covered(820, 10));    // Enter
    EXPECT_TRUE(covered(149, 509));   // player 1's down arrow
    EXPECT_TRUE(covered(821, 439));   // player 2's right arrow
    EXPECT_TRUE(covered(251, 440));   // player 1's undo
    EXPECT_TRUE(covered(580, 509));   // player 2's undo
    EXPECT_FALSE(covered(416, 260));  // the middle of the view
    EXPECT_FALSE(covered(416, 500));  // between the undo squares
}

}  // namespace
