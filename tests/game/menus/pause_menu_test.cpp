// The pause menu: its jump tables over the nine controls, its confirm, and who takes the
// other keys while the pause is open.
#include "menus_fixture.h"

namespace quabrix::testing {
namespace {

using eng::Key;
using eng::PadButton;

// Checks the pause menu through its selected index mpos: keys, pad and pointer move it, and a
// confirm performs the item it names. Tests enter a level and open the pause before calling
// menu(), which dereferences the first oMenuPauseNovo found. Many set mpos directly to start from
// a known item, then send an input and read back the index, the events or the resulting fade. The
// parameterized suites cover confirms by item and device, and the inputs that close the pause
// whatever is selected.
class PauseMenu : public MenusTest {
protected:
    oMenuPauseNovo& menu() { return *w().first<oMenuPauseNovo>(); }
    // False also when no active oPause is found, as while a help or credits picture is open.
    bool paused() { return w().first<oPause>() && w().first<oPause>()->paused == 1; }
};

TEST_F(PauseMenu, JumpTablesReachEveryControl) {
    // From each item: Down, Up, Right, Left.
    const int table[9][4] = {{1, 4, 6, 5}, {2, 0, 6, 5}, {7, 1, 6, 5}, {5, 7, 4, 8}, {5, 7, 0, 3},
                             {7, 3, 0, 6}, {8, 8, 5, 0}, {3, 5, 8, 8}, {6, 6, 3, 7}};
    // The outer index follows the table's columns, so one d picks the same direction in table,
    // dirs and dpad. The inner index, way, chooses the arrow or the letter key, and way 2 is the
    // pad.
    const Key dirs[4][2] = {{Key::Down, Key::S}, {Key::Up, Key::W}, {Key::Right, Key::D}, {Key::Left, Key::A}};
    const PadButton dpad[4] = {PadButton::PadDown, PadButton::PadUp, PadButton::PadRight, PadButton::PadLeft};
    level();
    openPause();
    for (int from = 0; from < 9; ++from) {
        for (int d = 0; d < 4; ++d) {
            for (int way = 0; way < 3; ++way) {
                // Reset before each input, because the previous one has moved it.
                menu().mpos = from;
                if (way < 2) h.tap(dirs[d][way]);
                else pad(dpad[d]);
                EXPECT_EQ(menu().mpos, table[from][d]) << "from " << from << " direction " << d << " way " << way;
            }
        }
    }
    ASSERT_TRUE(paused());
}

TEST_F(PauseMenu, OppositeKeysCancelAndVerticalGoesFirst) {
    level();
    openPause();
    // The order shows in the result: Right first would go from 0 to 6, and Down from there to 8.
    keys({Key::Down, Key::Right});
    EXPECT_EQ(menu().mpos, 6) << "Down to 1, then Right to 6";
    menu().mpos = 3;
    keys({Key::Up, Key::Down});
    EXPECT_EQ(menu().mpos, 3);
    // Left and Right cancel, leaving Down, which leads from 3 to 5.
    keys({Key::Left, Key::Right, Key::Down});
    EXPECT_EQ(menu().mpos, 5);
}

// The selection is left on 7 at closing, so the second 0 comes from the opening and not from an
// unused menu. The count of 1 shows that reopening adds no second menu.
TEST_F(PauseMenu, EveryOpeningStartsOnContinue) {
    level();
    openPause();
    EXPECT_EQ(menu().mpos, 0);
    menu().mpos = 7;
    h.tap(Key::Enter);
    h.step();
    openPause();
    EXPECT_EQ(menu().mpos, 0);
    EXPECT_EQ(w().count<oMenuPauseNovo>(), 1);
}

// What confirming each item performs: the control's own action on its own counter.
struct ItemCase {
    int item;
    std::string action;   // the event it sends, empty for none
};

class PauseMenuItems : public PauseMenu, public ::testing::WithParamInterface<std::tuple<ItemCase, bool>> {};

TEST_P(PauseMenuItems, SpaceOrPadAPerformsTheControlsReleaseAction) {
    const auto& [c, byPad] = GetParam();
    level();
    openPause();
    // Held as a reference because help and credits put the pause to sleep, and a lookup by type
    // would then find none.
    oPause& pause = *w().first<oPause>();
    const std::size_t before = h.analytics().events.size();
    menu().mpos = c.item;
    if (byPad) pad(PadButton::Face1);
    else h.tap(Key::Space);
    h.step();   // a close request is served on the pause controller's next turn
    if (c.item == 0) {
        EXPECT_EQ(pause.paused, 0);
        ASSERT_EQ(h.analytics().events.size(), before + 1) << "continue sends nothing of its own";
        EXPECT_EQ(h.analytics().events.back().action, "button_press_unpause");
        return;
    }
    ASSERT_EQ(h.analytics().events.size(), before + 1);
    EXPECT_EQ(h.analytics().events.back().action, c.action);
    EXPECT_EQ(h.analytics().events.back().value, 1);
    EXPECT_EQ(pause.paused, 1) << "nothing but Continue closes the pause";
    switch (c.item) {
    case 1: EXPECT_TRUE(fadeTo(w().sceneIndex())); break;
    case 2: EXPECT_TRUE(fadeTo(rooms::menu1)); break;
    case 3: EXPECT_EQ(h.services().log(), std::vector<std::string>{"showAchievements"}); break;
    case 4: EXPECT_EQ(h.services().log(), std::vector<std::string>{"showLeaderboards"}); break;
    case 5: EXPECT_TRUE(w().exists<oTelaAjuda>()); break;
    case 6: EXPECT_TRUE(w().exists<oTelaCreditos>()); break;
    case 7: EXPECT_EQ(h.g().clicaSom, 1); break;
    case 8: EXPECT_EQ(h.g().idioma, "portugues"); break;
    }
}

// Items 7 and 8 expect the off and Portuguese events because the test starts with the sound on and
// in English. Combine pairs the nine items with both devices, giving 18 tests.
INSTANTIATE_TEST_SUITE_P(
    NineControls, PauseMenuItems,
    ::testing::Combine(::testing::Values(ItemCase{0, ""}, ItemCase{1, "button_press_restart_from_pause"},
                                         ItemCase{2, "button_press_return_menu"},
                                         ItemCase{3, "button_press_achievements"},
                                         ItemCase{4, "button_press_leaderboard"}, ItemCase{5, "button_press_help"},
                                         ItemCase{6, "button_press_credits"},
                                         ItemCase{7, "button_press_music_off"},
                                         ItemCase{8, "button_press_portuguese"}),
                       ::testing::Bool()),
    [](const auto& info) {
        return "Item" + std::to_string(std::get<0>(info.param).item) + (std::get<1>(info.param) ? "ByPadA" : "BySpace");
    });

TEST_F(PauseMenu, MenuAndButtonCountTogether) {
    level();
    openPause();
    menu().mpos = 3;
    h.tap(Key::Space);
    // The menu confirm sent 1, so the button's click sends 2: both feed one counter.
    clickOn(only<oConquistas>());
    EXPECT_EQ(lastValue("button_press_achievements"), 2);
}

enum class Closer { Enter, PadStart, PadB };

class PauseMenuCloser : public PauseMenu, public ::testing::WithParamInterface<Closer> {};

TEST_P(PauseMenuCloser, ThePauseTakesItWhateverIsSelected) {
    level();
    openPause();
    menu().mpos = 5;   // how to play: a confirm here would open the pages
    switch (GetParam()) {
    case Closer::Enter: h.tap(Key::Enter); break;
    case Closer::PadStart: pad(PadButton::Start); break;
    case Closer::PadB: pad(PadButton::Face2); break;
    }
    EXPECT_FALSE(paused());
    EXPECT_FALSE(w().exists<oTelaAjuda>());
    EXPECT_EQ(events("button_press_unpause"), 1);
    EXPECT_EQ(events("button_press_help"), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseMenuCloser, ::testing::Values(Closer::Enter, Closer::PadStart, Closer::PadB));

TEST_F(PauseMenu, PointerSelectsAKeyButtonOrAnOverlayButtonOnlyByMoving) {
    level();
    openPause();
    h.mouseAt(w().sceneWidth() / 2.0, w().sceneHeight() * 0.4 + 25);   // on Restart
    h.step();
    EXPECT_EQ(menu().mpos, 1);
    h.tap(Key::Down);
    EXPECT_EQ(menu().mpos, 2) << "a resting pointer does not take it back";
    pointTo(only<oSons>());
    EXPECT_EQ(menu().mpos, 7);
    // Row 7 of the jump table sends Down to 3, though the pointer still rests on the sound switch.
    h.tap(Key::Down);
    EXPECT_EQ(menu().mpos, 3) << "an overlay button selects only on entering";
}

TEST_F(PauseMenu, OpeningsDoNotPileUpHitAreas) {
    level();
    for (int i = 0; i < 3; ++i) {
        openPause();
        h.step();
        h.tap(Key::Enter);
        h.step();
    }
    openPause();
    h.step();
    // The pause has been opened four times by now: if each opening left three areas behind, the
    // count would be 12.
    EXPECT_EQ(w().count<oHitMenuNovo>(), 3);
}

} // namespace
} // namespace quabrix::testing
