// The help and credits pictures over either overlay, their close icon, and the tutorial
// picture before level 1.
#include "menus_fixture.h"

namespace quabrix::testing {
namespace {

using eng::Key;
using eng::PadButton;

// Opens the help, credits and tutorial pictures and checks how they page, suspend what lies
// beneath and close again. openHelpInPause goes through the real menu item, so later checks can
// tell whether the pause wakes with item 5 still selected. HelpPaging and PictureCloses take their
// inputs from parameters, while the Tutorial tests work without an overlay and follow a timed
// lock. Input helpers spend whole frames: a press and its release fall in separate steps, and keys
// meant to act together go down before the same step.
class Pictures : public MenusTest {
protected:
    oTelaAjuda& pages() { return *w().first<oTelaAjuda>(); }
    void pressAt(double x, double y) {
        h.mouseAt(x, y);
        h.mouseDown();
        h.step();
        h.mouseUp();
        h.step();
    }
    void together(std::initializer_list<Key> keys) {
        for (Key k : keys) h.keyDown(k);
        h.step();
        for (Key k : keys) h.keyUp(k);
        h.step();
    }
    // ASSERT_TRUE requires a function returning void. The helper leaves the menu on item 5 with
    // the overlay asleep, which is the state PictureCloses starts from.
    void openHelpInPause() {
        level();
        openPause();
        w().first<oMenuPauseNovo>()->mpos = 5;
        h.tap(Key::Space);
        ASSERT_TRUE(w().exists<oTelaAjuda>());
    }
};

// Inputs that turn the help pages, and the frame shown after each.
enum class Turn {
    PressLow, PressInTopBar, PadRight, PadLeft, PressAndPadRight, PadRightAndLeft,
    KeyRight, KeyD, KeyLeft, KeyA, KeyRightAndD, KeyRightAndLeft
};
struct PagingCase {
    const char* name;
    const char* idioma;
    // The turns run in order on one picture, each paired with the absolute frame expected after
    // it, so a step depends on those before it.
    std::vector<std::pair<Turn, int>> steps;
};

class HelpPaging : public Pictures, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(HelpPaging, PagesTurnInTheirLanguagesFrameOrder) {
    const PagingCase& c = GetParam();
    openHelpInPause();
    // The picture takes its first frame from idioma when it is created, so the one already open
    // has to go, and the language must be set before the new one is made.
    w().destroyAll<oTelaAjuda>();   // opened again in the language under test
    h.g().idioma = c.idioma;
    w().create<oTelaAjuda>(0, 0);
    EXPECT_EQ(pages().imageIndex, std::string(c.idioma) == "portugues" ? 1 : 0);
    for (const auto& [turn, frame] : c.steps) {
        switch (turn) {
        case Turn::PressLow: pressAt(400, 300); break;
        case Turn::PressInTopBar: pressAt(400, 60); break;
        case Turn::PadRight: pad(PadButton::PadRight); break;
        case Turn::PadLeft: pad(PadButton::PadLeft); break;
        // The pad button goes down without a step, so the first step in pressAt sees both inputs.
        // They count as two turns: English goes from 4 past 0 to 2.
        case Turn::PressAndPadRight:
            h.padButton(kPad, PadButton::PadRight, 1);
            pressAt(400, 300);
            h.padButton(kPad, PadButton::PadRight, 0);
            h.step();
            break;
        case Turn::PadRightAndLeft:
            h.padButton(kPad, PadButton::PadRight, 1);
            h.padButton(kPad, PadButton::PadLeft, 1);
            h.step();
            h.padButton(kPad, PadButton::PadRight, 0);
            h.padButton(kPad, PadButton::PadLeft, 0);
            h.step();
            break;
        case Turn::KeyRight: h.tap(Key::Right); break;
        case Turn::KeyD: h.tap(Key::D); break;
        case Turn::KeyLeft: h.tap(Key::Left); break;
        case Turn::KeyA: h.tap(Key::A); break;
        // Two keys for the same direction make one turn: Right with D goes from 2 to 4, not on to
        // 0.
        case Turn::KeyRightAndD: together({Key::Right, Key::D}); break;
        case Turn::KeyRightAndLeft: together({Key::Right, Key::Left}); break;
        }
        EXPECT_EQ(pages().imageIndex, frame) << "after turn " << static_cast<int>(turn);
    }
}

// The languages interleave their pages: English uses frames 0, 2, 4 and Portuguese 1, 3, 5. A turn
// moves by two and wraps, so English goes from 4 to 0 forwards and from 0 to 4 backwards. A press
// in the top bar or a pair of opposite directions leaves the frame as it was.
INSTANTIATE_TEST_SUITE_P(
    Languages, HelpPaging,
    ::testing::Values(
        PagingCase{"English", "ingles",
                   {{Turn::PressLow, 2}, {Turn::PressInTopBar, 2}, {Turn::PressLow, 4}, {Turn::PressLow, 0},
                    {Turn::PadLeft, 4}, {Turn::PadLeft, 2}, {Turn::PadRight, 4}, {Turn::PressAndPadRight, 2},
                    {Turn::PadRightAndLeft, 2}}},
        // The keyboard turns them with the keys that move sideways in the menus.
        PagingCase{"EnglishKeys", "ingles",
                   {{Turn::KeyRight, 2}, {Turn::KeyD, 4}, {Turn::KeyRight, 0}, {Turn::KeyLeft, 4}, {Turn::KeyA, 2},
                    {Turn::KeyRightAndD, 4}, {Turn::KeyRightAndLeft, 4}}},
        PagingCase{"PortugueseKeys", "portugues", {{Turn::KeyLeft, 5}, {Turn::KeyD, 1}, {Turn::KeyA, 5}}},
        PagingCase{"Portuguese", "portugues",
                   {{Turn::PressLow, 3}, {Turn::PressLow, 5}, {Turn::PressLow, 1}, {Turn::PadLeft, 5},
                    {Turn::PadRight, 1}, {Turn::PressInTopBar, 1}, {Turn::PressAndPadRight, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pictures, OpeningSuspendsTheWholeOverlayAndClicks) {
    level();
    openPause();
    const int clicks = started("xClick");
    auto& creditos = only<oCreditos>();
    pressOn(creditos);
    ASSERT_EQ(creditos.imageIndex, 1);
    releaseHere();
    pointAway();
    EXPECT_EQ(started("xClick"), clicks + 1);
    EXPECT_EQ(lastValue("button_press_credits"), 1);
    EXPECT_EQ(only<oTelaCreditos>().imageIndex, 0);
    EXPECT_EQ(only<oFechar>().x, w().sceneWidth() - 75);
    EXPECT_EQ(creditos.imageIndex, 0);
    // Absent here means asleep, not destroyed: PictureCloses finds the pause, its menu and the
    // overlay buttons again once the picture is gone.
    for (const char* t : {"oPause", "oSons", "oIdioma", "oContinuar", "oRecomecarPause", "oVoltarMenu", "oAjuda",
                          "oConquistas", "oRankings", "oMenuPauseNovo"})
        EXPECT_FALSE(w().exists(eng::TypeRegistry::global().find(t))) << t;
    EXPECT_TRUE(w().exists<oClock>()) << "the clock runs on, stopped";

    // Nothing of the pause answers now.
    h.tap(Key::Enter);
    h.tap(Key::C);
    EXPECT_TRUE(w().exists<oTelaCreditos>());
    EXPECT_FALSE(w().exists<oTransicao>());
}

enum class Shut { PadA, PadB, PadStart, PadSelect, ReleaseOnIcon, Backspace, Escape };

class PictureCloses : public Pictures, public ::testing::WithParamInterface<Shut> {};

// Several closing inputs also mean something to the pause beneath: Face1 would confirm item 5 and
// open the help again, and Face2 or Start would close the pause. The closing press must therefore
// be used up by the picture.
TEST_P(PictureCloses, BackToThePauseAsItWasStillPaused) {
    openHelpInPause();
    const int clicks = started("xClick");
    switch (GetParam()) {
    case Shut::PadA: pad(PadButton::Face1); break;
    case Shut::PadB: pad(PadButton::Face2); break;
    case Shut::PadStart: pad(PadButton::Start); break;
    case Shut::PadSelect: pad(PadButton::Select); break;
    case Shut::ReleaseOnIcon: clickOn(only<oFechar>()); break;
    // Held as a player holds a key: the pause woken beneath must not take it as its back key.
    case Shut::Backspace: h.keyDown(Key::Backspace); h.step(6); h.keyUp(Key::Backspace); break;
    case Shut::Escape: h.keyDown(Key::Escape); h.step(6); h.keyUp(Key::Escape); break;
    }
    // Extra frames give the woken pause time to react, so a press that leaked through would show
    // in the checks below.
    h.step(3);
    EXPECT_FALSE(w().exists<oTransicao>()) << "still in the level";
    EXPECT_EQ(started("xClick"), clicks + 1);
    EXPECT_FALSE(w().exists<oTelaAjuda>()) << "not opened again by the closing press";
    EXPECT_FALSE(w().exists<oFechar>());
    ASSERT_TRUE(w().exists<oMenuPauseNovo>());
    // Opening the pause afresh would put the selection on 0, so a 5 shows that the old menu woke
    // with its state kept.
    EXPECT_EQ(w().first<oMenuPauseNovo>()->mpos, 5) << "how to play still selected";
    ASSERT_TRUE(w().exists<oPause>());
    EXPECT_EQ(w().first<oPause>()->paused, 1) << "the closing press does not close the pause";
    EXPECT_EQ(h.g().contaTempo, 0);
    EXPECT_FALSE(w().exists<oPlayerArrows>()) << "the level stays frozen";
    for (const char* t : {"oSons", "oIdioma", "oContinuar", "oAjuda", "oCreditos", "oConquistas", "oRankings"})
        EXPECT_TRUE(w().exists(eng::TypeRegistry::global().find(t))) << t;
    EXPECT_EQ(events("button_press_help"), 1);
}

INSTANTIATE_TEST_SUITE_P(Controls, PictureCloses,
                         ::testing::Values(Shut::PadA, Shut::PadB, Shut::PadStart, Shut::PadSelect,
                                           Shut::ReleaseOnIcon, Shut::Backspace, Shut::Escape));

TEST_F(Pictures, OnTheTitleOverlayClosingTheHelpLeavesTheOverlayOpen) {
    h.g().idioma = "portugues";
    h.setSaveString("SaveGame.sav", "preferencias", "idioma", "portugues");
    title();
    h.g().options = 1;
    h.step();
    h.tap(Key::Space);   // how to play is selected first
    ASSERT_TRUE(w().exists<oTelaAjuda>());
    EXPECT_EQ(pages().imageIndex, 1);
    EXPECT_FALSE(w().exists<oConfiguracoes>());
    h.step();
    auto close = drawn("sFechar", true);
    EXPECT_TRUE(close.empty()) << "the overlay's own close control sleeps";
    pad(PadButton::Face2);
    h.step(2);
    ASSERT_TRUE(w().exists<oConfiguracoes>());
    EXPECT_EQ(w().first<oConfiguracoes>()->paused, 1) << "B closed the picture only";
    // Help is item 2 in the title options, against 5 in the pause.
    EXPECT_EQ(w().first<oMenuOptionsNovo>()->mpos, 2);
    EXPECT_FALSE(w().exists<oMenuNovo>());
}

// A press released off the button leaves it on frame 1. Opening the help from the keyboard has to
// clear that too, although the button itself performed nothing.
TEST_F(Pictures, PressedHelpButtonShowsItsNormalFrameWhenThePictureOpens) {
    level();
    openPause();
    auto& ajuda = only<oAjuda>();
    pressOn(ajuda);
    h.mouseAt(400, 300);
    releaseHere();
    ASSERT_EQ(ajuda.imageIndex, 1);
    w().first<oMenuPauseNovo>()->mpos = 5;
    h.tap(Key::Space);
    EXPECT_EQ(ajuda.imageIndex, 0);
}

class Tutorial : public MenusTest {
protected:
    oTelaTutorial& picture() { return *w().first<oTelaTutorial>(); }
    void enter() {
        h.enterScene(rooms::tutorial);
        ASSERT_TRUE(w().exists<oTelaTutorial>());
    }
};

enum class Go { Space, Enter, PadA, PadStart, TapAnywhere };

class TutorialGoesOn : public Tutorial, public ::testing::WithParamInterface<Go> {
protected:
    void input() {
        switch (GetParam()) {
        case Go::Space: h.tap(Key::Space); break;
        case Go::Enter: h.tap(Key::Enter); break;
        case Go::PadA: pad(PadButton::Face1); break;
        case Go::PadStart: pad(PadButton::Start); break;
        case Go::TapAnywhere:
            h.touchDown(1, 600, 400);
            h.step();
            h.touchUp(1);
            h.step();
            break;
        }
    }
};

// The lock lasts 180 frames from entry. The first input comes at once; the second starts at frame
// 170, early enough for its own steps to fall inside the lock. The frame count is then compared
// exactly at the unlock.
TEST_P(TutorialGoesOn, LockedForThreeSecondsThenLeadsToLevelOne) {
    enter();
    const auto start = w().frameCount();
    EXPECT_EQ(picture().imageIndex, 0);
    input();
    h.stepUntil([&] { return w().frameCount() - start >= 3 * 60 - 10; }, 300);
    input();
    EXPECT_FALSE(w().exists<oTransicao>()) << "locked";
    EXPECT_EQ(picture().imageIndex, 0);
    EXPECT_EQ(picture().liberaPassa, 0);
    h.stepUntil([&] { return picture().liberaPassa == 1; }, 20);
    EXPECT_EQ(w().frameCount() - start, 3 * 60);
    EXPECT_EQ(picture().imageIndex, 1);
    input();
    EXPECT_TRUE(fadeTo(rooms::level1));
}

INSTANTIATE_TEST_SUITE_P(Inputs, TutorialGoesOn,
                         ::testing::Values(Go::Space, Go::Enter, Go::PadA, Go::PadStart, Go::TapAnywhere));

// Portuguese shows frame 2 while locked and 3 once open, where English has 0 and 1. The language
// is set before entering, since the right frame is expected on entry. TutorialGoesOn checks where
// the fade is headed; here it runs through to the scene change.
TEST_F(Tutorial, PortugueseUsesTheLastTwoFramesAndTheFadeReachesLevelOne) {
    h.g().idioma = "portugues";
    enter();
    EXPECT_EQ(picture().imageIndex, 2);
    h.step(3 * 60);
    EXPECT_EQ(picture().imageIndex, 3);
    h.tap(Key::Enter);
    ASSERT_GT(h.stepUntil([&] { return w().sceneIndex() == rooms::level1; }, 400), 0);
}

} // namespace
} // namespace quabrix::testing
