// The level-select pages: the cursor's start and walk, the level buttons and opening levels.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/select/oAvancaMundo.h"
#include "game/select/oFaseOK.h"
#include "game/select/oMenuFasesNovo.h"
#include "game/select/oMundo1p1.h"
#include "game/select/oVoltaMundo.h"
#include "select_fixture.h"

namespace quabrix::testing {
namespace {

using eng::Key;

// Opens the page scenes on prepared saves and checks where the cursor starts, how it walks, what
// the ten buttons show and which scene a confirm or a press leads to. The cursor's mpos is an
// index from 0 to 9 within the page, and level 10 * (page - 1) + mpos + 1 belongs to it: page 3
// with mpos 6 is level 27. Page p is scene 3 + p, and level n is scene n + 16, except that level 1
// leads to scene 14 until it is completed. The tests save the levels before entering, because the
// start position and the buttons follow from them.
class LevelSelect : public SelectTest {
protected:
    oMenuFasesNovo& cursor() {
        auto* c = w().first<oMenuFasesNovo>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Where the highlight stands in the last frame.
    std::pair<double, double> highlight() {
        auto calls = drawn("sSelecionaFase", false);
        EXPECT_EQ(calls.size(), 1u);
        // Returns a place where no highlight can stand, so the caller's comparison fails instead
        // of reading an empty list. ASSERT cannot be used here, because it needs a function that
        // returns void.
        if (calls.empty()) return {-1, -1};
        return {calls[0].x, calls[0].y};
    }
    void press(std::initializer_list<Key> keys) {
        for (Key k : keys) h.keyDown(k);
        h.step();
        for (Key k : keys) h.keyUp(k);
        h.step();
    }
};

// The name has to match exactly: a leading zero, a trailing letter or a number above 10 gives 0,
// which stands for no page. The function needs only the name, so no scene is set up.
TEST(PageOfScene, OnlyTheTenPageScenesHaveAPage) {
    const std::vector<std::pair<std::string, int>> cases{
        {"room_menu1", 1},  {"room_menu9", 9},   {"room_menu10", 10}, {"room_menu0", 0},
        {"room_menu11", 0}, {"room_menu01", 0},  {"room_menu1x", 0},  {"room_menu", 0},
        {"room_modo", 0},   {"room_level1", 0},  {"", 0}};
    for (const auto& [name, page] : cases) EXPECT_EQ(paginaDaCena(name), page) << name;
}

// Each page holds its controller, one cursor and its ten buttons at the cursor's places.
TEST_F(LevelSelect, EveryPageHoldsItsTenButtonsWhereTheCursorMarksThem) {
    for (int page = 1; page <= 10; ++page) {
        SCOPED_TRACE(page);
        h.enterScene(3 + page);
        ASSERT_EQ(w().count<oMundo1p1>(), 1);
        ASSERT_EQ(w().count<oMenuFasesNovo>(), 1);
        const oMenuFasesNovo& c = cursor();
        // Odd and even pages use different tables of places, and the buttons have to agree with
        // the table that the cursor uses for the same page.
        const bool even = page % 2 == 0;
        for (int k = 0; k < 10; ++k) {
            const oLevel* b = level(10 * (page - 1) + k + 1);
            ASSERT_NE(b, nullptr) << "level " << 10 * (page - 1) + k + 1;
            EXPECT_EQ(b->x, (even ? c.faseX2 : c.faseX)[static_cast<std::size_t>(k)]);
            EXPECT_EQ(b->y, (even ? c.faseY2 : c.faseY)[static_cast<std::size_t>(k)]);
        }
        // The first page has no way back and the last no way on. The missing arrow is what ends
        // the browsing at either side.
        EXPECT_EQ(w().count<oVoltaMundo>(), page > 1 ? 1 : 0);
        EXPECT_EQ(w().count<oAvancaMundo>(), page < 10 ? 1 : 0);
    }
}

// A list shorter than ten leaves the remaining levels without a saved value, which the page treats
// as locked, apart from level 1.
struct StartCase {
    const char* what;
    int page;
    std::vector<double> values;   // the page's levels in order; missing ones stay absent
    int mpos;
    double x, y;                  // where the highlight is drawn
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.what; }


class CursorStart : public LevelSelect, public ::testing::WithParamInterface<StartCase> {};

// Checks the index and the drawn place separately, since the place also depends on whether the
// page number is odd or even.
TEST_P(CursorStart, StartsOnTheFurthestOpenLevelOfThePage) {
    const StartCase& c = GetParam();
    // The position in the list gives the level: on page 2 the fourth value, at i = 3, belongs to
    // level 14.
    for (std::size_t i = 0; i < c.values.size(); ++i) setLevel(10 * (c.page - 1) + static_cast<int>(i) + 1, c.values[i]);
    enter(3 + c.page);
    EXPECT_EQ(cursor().mpos, c.mpos);
    EXPECT_EQ(highlight(), std::make_pair(c.x, c.y));
}

// The highest open index wins, so 2, 0, 0, 0, 1 starts on 4 in spite of the gap. With nothing open
// it is 0. Two indices share a column and columns lie 156 apart, so index 9 stands at 52 + 4 * 156
// = 676.
INSTANTIATE_TEST_SUITE_P(
    Pages, CursorStart,
    ::testing::Values(StartCase{"fresh save, page 1", 1, {}, 0, 52, 104},
                      StartCase{"levels 1-3 opened", 1, {2, 2, 1, 0}, 2, 208, 260},
                      StartCase{"a gap does not stop the scan", 1, {2, 0, 0, 0, 1}, 4, 364, 104},
                      StartCase{"even page, all locked", 2, {}, 0, 52, 260},
                      StartCase{"even page, fourth open", 2, {2, 2, 2, 1}, 3, 208, 260},
                      StartCase{"all completed", 5, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 9, 676, 260},
                      StartCase{"last page, all completed", 10, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 9, 676, 104}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// One starting index, the keys of a single frame and the index they lead to.
struct WalkCase {
    int from;
    std::vector<Key> keys;   // pressed together in one frame
    int to;
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << "from " << c.from << " to " << c.to; }


class CursorWalk : public LevelSelect, public ::testing::WithParamInterface<WalkCase> {};

// Left and right follow the level order, which runs down one column and up the next. Up and down
// both switch to the other button of the same column, whichever of the two is pressed.
TEST_P(CursorWalk, StepsAlongTheSnakeAndSwitchesWithinAColumn) {
    const WalkCase& c = GetParam();
    enter(4);
    cursor().mpos = c.from;
    for (Key k : c.keys) h.keyDown(k);
    h.step();
    EXPECT_EQ(cursor().mpos, c.to);
}

// Columns pair the indices 0 and 1, 2 and 3 and so on, so both Up and Down take 4 to 5. In the
// last row Right leads from 0 to 1 and Up then back to 0; switching first would have ended on 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, CursorWalk,
    ::testing::Values(WalkCase{0, {Key::Left}, 9}, WalkCase{9, {Key::Right}, 0}, WalkCase{3, {Key::D}, 4},
                      WalkCase{0, {Key::Right}, 1},                       // down the first column
                      WalkCase{5, {Key::Right, Key::D}, 6},               // one direction counts once
                      WalkCase{4, {Key::Left, Key::Right}, 4},            // opposite steps cancel
                      WalkCase{4, {Key::Up}, 5}, WalkCase{4, {Key::Down}, 5}, WalkCase{5, {Key::W}, 4},
                      WalkCase{8, {Key::S}, 9}, WalkCase{4, {Key::Up, Key::Down}, 4},
                      WalkCase{0, {Key::Right, Key::Up}, 0}),              // the step first, then the switch
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(LevelSelect, GamepadDpadWalksTheCursorOnItsPad) {
    enter(4);
    const int pad = cursor().pad;
    h.padConnect(pad);
    h.padButton(pad, eng::PadButton::PadRight, 1);
    h.step();
    EXPECT_EQ(cursor().mpos, 1);
    h.padButton(pad, eng::PadButton::PadRight, 0);
    // From index 1 the up button switches to 0, its partner in the first column, in the same way
    // as the key.
    h.padButton(pad, eng::PadButton::PadUp, 1);
    h.step();
    EXPECT_EQ(cursor().mpos, 0);
    h.padButton(pad, eng::PadButton::PadUp, 0);
    h.step();
    EXPECT_EQ(cursor().mpos, 0) << "a held button steps once";
}

// Index 2 lies in the second column on both pages, so x stays 208. Only the row changes: upper at
// 104 on the even page, lower at 260 on the odd one.
TEST_F(LevelSelect, HighlightFollowsThePageParity) {
    enter(5);   // page 2
    cursor().mpos = 2;
    h.step();
    EXPECT_EQ(highlight(), std::make_pair(208.0, 104.0));
    enter(6);   // page 3
    cursor().mpos = 2;
    h.step();
    EXPECT_EQ(highlight(), std::make_pair(208.0, 260.0));
}

// --- the level buttons ----------------------------------------------------------------------

TEST_F(LevelSelect, ButtonsShowLockedOpenAndCompleted) {
    setLevel(1, 2);
    setLevel(2, 2);
    setLevel(3, 1);
    setLevel(4, 7);   // only 0 is locked and only 2 completed
    enter(4);
    const eng::SpriteId block = w().sprite("sBlock");
    EXPECT_EQ(level(1)->sprite, w().sprite("sLevel1"));
    EXPECT_EQ(level(3)->sprite, w().sprite("sLevel3"));
    EXPECT_EQ(level(4)->sprite, w().sprite("sLevel4"));
    for (int n = 5; n <= 10; ++n) EXPECT_EQ(level(n)->sprite, block) << n;
    ASSERT_EQ(w().count<oFaseOK>(), 2);
    // The markers may come in any order, so each is accepted on either of the two completed
    // buttons.
    for (oFaseOK* m : w().all<oFaseOK>()) {
        const bool onOneOrTwo = (m->x == level(1)->x && m->y == level(1)->y) || (m->x == level(2)->x && m->y == level(2)->y);
        EXPECT_TRUE(onOneOrTwo) << m->x << "," << m->y;
    }
    EXPECT_FALSE(w().exists<oCoroaFinal>());
}

// The button treats level 1 as open by itself. Reading -1, the default passed in, shows that this
// was not stored in the save.
TEST_F(LevelSelect, LevelOneIsOpenOnAFreshSave) {
    enter(4);
    EXPECT_FALSE(level(1)->mostraBloqueio());
    EXPECT_EQ(level(1)->unlocked, 1);
    EXPECT_EQ(w().count<oFaseOK>(), 0);
    EXPECT_EQ(h.saveReal("SaveGame.sav", "Levels", "Level1", -1), -1) << "the button never writes";
}

// The crown comes in addition to the ordinary marker, and both stand exactly on the button of
// level 100.
TEST_F(LevelSelect, CompletedLastLevelGetsMarkerAndCrown) {
    setLevel(100, 2);
    enter(13);
    ASSERT_EQ(w().count<oFaseOK>(), 1);
    ASSERT_EQ(w().count<oCoroaFinal>(), 1);
    const oLevel* b = level(100);
    EXPECT_EQ(w().first<oFaseOK>()->x, b->x);
    EXPECT_EQ(w().first<oFaseOK>()->y, b->y);
    EXPECT_EQ(w().first<oCoroaFinal>()->x, b->x);
    EXPECT_EQ(w().first<oCoroaFinal>()->y, b->y);
}

// Level 27 is the seventh button of page 3, so its index is 6. Pointing only selects, even on a
// locked level: neither a click nor a fade may follow.
TEST_F(LevelSelect, PointerEnteringAButtonMovesTheCursorOntoIt) {
    setLevel(21, 1);
    enter(6);   // page 3
    pointTo(*level(27));   // locked, still selectable
    EXPECT_EQ(cursor().mpos, 6);
    EXPECT_EQ(clicks(), 0);
    EXPECT_FALSE(anyFade());
    pointTo(*level(21));
    EXPECT_EQ(cursor().mpos, 0);
}

// The page and the index within it name the level to open: page 6 with index 4 is level 55.
struct OpenCase {
    const char* what;
    std::vector<std::pair<int, double>> save;
    int page, index;
    int scene;   // -1: nothing happens
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.what; }


// Both tests below run through the same table, so the keyboard and the pointer have to give the
// same result for each level.
class OpenLevel : public LevelSelect, public ::testing::WithParamInterface<OpenCase> {
protected:
    // Entering comes last, so that the page opens with the saved levels and the music already in
    // place.
    void prepare() {
        for (auto [n, v] : GetParam().save) setLevel(n, v);
        musicPlaying();
        enter(3 + GetParam().page);
    }
    // A level that opens has to start the fade and play exactly one click. A locked one must do
    // neither, so a click without a fade also fails.
    void expectOutcome() {
        const OpenCase& c = GetParam();
        if (c.scene < 0) {
            EXPECT_FALSE(anyFade());
            EXPECT_EQ(clicks(), 0);
        } else {
            EXPECT_TRUE(fadeTo(c.scene)) << "target " << h.g().targetRoom;
            EXPECT_EQ(clicks(), 1);
        }
    }
};

// The cursor is placed directly instead of being walked there, which keeps this test independent
// of the movement rules.
TEST_P(OpenLevel, ByConfirmingTheCursor) {
    prepare();
    cursor().mpos = GetParam().index;
    h.tap(Key::Enter);
    expectOutcome();
}

TEST_P(OpenLevel, ByPressingItsButton) {
    prepare();
    const oLevel* b = level(10 * (GetParam().page - 1) + GetParam().index + 1);
    h.mouseAt(midX(*b), midY(*b));
    h.mouseDown();
    h.step();   // the press itself opens, not the release
    expectOutcome();
}

// Level 1 leads to scene 14 for a missing value and for 1, and to 1 + 16 = 17 only once it is 2.
// Each level is judged by its own value, so an open level 100 does not unlock level 99.
INSTANTIATE_TEST_SUITE_P(
    Levels, OpenLevel,
    ::testing::Values(OpenCase{"level 1 before it is completed", {}, 1, 0, 14},
                      OpenCase{"level 2 locked", {}, 1, 1, -1},
                      OpenCase{"level 1 completed", {{1, 2}, {2, 1}}, 1, 0, 17},
                      OpenCase{"level 2 open", {{1, 2}, {2, 1}}, 1, 1, 18},
                      OpenCase{"level 1 stored open still shows the tutorial", {{1, 1}}, 1, 0, 14},
                      OpenCase{"level 21 open", {{21, 1}}, 3, 0, 37},
                      OpenCase{"level 100 open", {{100, 1}}, 10, 9, 116},
                      OpenCase{"level 55 completed", {{55, 2}}, 6, 4, 71},
                      OpenCase{"level 99 locked", {{100, 1}}, 10, 8, -1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The step from index 3 to 4 is taken before the confirm, so level 5 opens. Confirming first would
// have opened level 4, which is completed, at scene 20.
TEST_F(LevelSelect, ConfirmAndStepInOneFrameOpenTheLevelReached) {
    for (int n = 1; n <= 4; ++n) setLevel(n, 2);
    setLevel(5, 1);
    enter(4);
    cursor().mpos = 3;
    h.keyDown(Key::Right);
    h.keyDown(Key::Space);
    h.step();
    EXPECT_TRUE(fadeTo(5 + 16));
}

// The click depends on the music setting but opening does not, so the fade has to start as usual.
TEST_F(LevelSelect, WithTheMusicOffALevelOpensWithoutTheClick) {
    setLevel(2, 1);
    musicSwitchedOff();
    enter(4);
    clickOn(*level(2));
    EXPECT_TRUE(fadeTo(18));
    EXPECT_EQ(clicks(), 0);
}

TEST_F(LevelSelect, LevelOneGoesThroughTheTutorialUntilCompleted) {
    enter(4);
    h.tap(Key::Enter);
    EXPECT_TRUE(fadeTo(14));
    ASSERT_GT(h.stepUntil([&] { return w().sceneIndex() == 14; }, 200), 0);

    // Completing level 1 is what changes the road.
    setLevel(1, 2);
    setLevel(2, 1);
    // Lets the fade into scene 14 end, so that the fade checked last can only come from the second
    // confirm.
    h.stepUntil([&] { return !anyFade(); }, 200);
    enter(4);
    // Level 2 is now the furthest open level, so the cursor starts on it and has to be put back on
    // level 1 by hand.
    EXPECT_EQ(cursor().mpos, 1);
    cursor().mpos = 0;
    h.tap(Key::Enter);
    EXPECT_TRUE(fadeTo(17));
}

// --- back to the title ----------------------------------------------------------------------

TEST_F(LevelSelect, BackspaceReturnsToTheTitle) {
    enter(7);
    h.tap(Key::Backspace);
    EXPECT_TRUE(fadeTo(2));
    EXPECT_FALSE(w().keyboard().held(Key::Backspace)) << "the press is used up";
    ASSERT_GT(h.stepUntil([&] { return w().sceneIndex() == 2; }, 100), 0);
}

// The pad number is read from the page's controller and not from the cursor, because the
// controller is the one that handles going back.
TEST_F(LevelSelect, HoldingTheGamepadBackButtonGoesToTheTitle) {
    enter(4);
    const int pad = w().first<oMundo1p1>()->pad;
    h.padConnect(pad);
    h.padButton(pad, eng::PadButton::Face2, 1);
    h.step(2);
    EXPECT_TRUE(fadeTo(2));
    ASSERT_GT(h.stepUntil([&] { return w().sceneIndex() == 2; }, 100), 0);
}

} // namespace
} // namespace quabrix::testing
