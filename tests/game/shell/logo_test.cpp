// The logo screen that opens every run.
#include <gtest/gtest.h>

#include "game/shell/oFundoLogo.h"
#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix {
namespace {

// Gives the number of frames run before the fade object appears. The limit stops the wait if it
// never does.
int framesUntilFade(QuabrixHarness& h, int max = 1000) {
    return h.stepUntil([&] { return h.world().exists<oTransicao>(); }, max);
}

int framesUntilScene(QuabrixHarness& h, int scene, int max = 1000) {
    return h.stepUntil([&] { return h.world().sceneIndex() == scene; }, max);
}

TEST(Logo, FirstRunGoesToTheLanguageChoiceAfterSixSeconds) {
    QuabrixHarness h;
    h.enterScene(rooms::intro);
    // Six seconds at 60 frames each.
    EXPECT_EQ(framesUntilFade(h), 360);
    EXPECT_EQ(framesUntilScene(h, rooms::idioma), 12) << "the fade changes on its 13th frame";
}

TEST(Logo, ChosenLanguageGoesStraightToTheTitle) {
    // None of these values leads back to the language choice, not even "false": the text is not
    // read as a yes or no, and the logo keeps it unchanged in selecaoIdioma.
    for (const char* tutorial : {"false", "no", "True"}) {
        QuabrixHarness h;
        h.setSaveString(kSaveGame, "preferencias", "tutorial", tutorial);
        h.enterScene(rooms::intro);
        framesUntilFade(h);
        EXPECT_EQ(h.g().targetRoom, rooms::titulo) << tutorial;
        EXPECT_EQ(h.world().first<oFundoLogo>()->selecaoIdioma, tutorial);
    }
}

TEST(Logo, StartSetsUpMusicBookkeepingServicesAndPad) {
    QuabrixHarness h;
    // Start from values the logo must change, so the checks below cannot pass on defaults. No
    // frame is run, so all of this happens as the scene is entered.
    h.g().comeca = 0;
    h.g().auxiliarMusica = 0;
    h.services().isSignedIn = false;
    h.enterScene(rooms::intro);
    EXPECT_EQ(h.g().comeca, 1);
    EXPECT_EQ(h.g().auxiliarMusica, 1);
    // The whole log is compared, so a second sign-in request would fail as well.
    EXPECT_EQ(h.services().log(), std::vector<std::string>{"signIn"});
    EXPECT_EQ(h.analytics().starts, std::vector<std::string>{"QX-00000000-1"});
    auto* logo = h.world().first<oFundoLogo>();
    EXPECT_EQ(logo->pad, 1) << "Linux reads pad 1";
    EXPECT_DOUBLE_EQ(h.world().gamepads().axisDeadzone(1), 0.5);
}

TEST(Logo, SignedInPlayerIsNotAskedAgain) {
    QuabrixHarness h;
    h.services().isSignedIn = true;
    h.enterScene(rooms::intro);
    EXPECT_TRUE(h.services().log().empty());
}

TEST(Logo, EachTriggerMakesTheOneRequestAtOnce) {
    enum Trigger { Enter, Space, PadA, PadStart, Click, Touch };
    for (Trigger t : {Enter, Space, PadA, PadStart, Click, Touch}) {
        QuabrixHarness h;
        h.enterScene(rooms::intro);
        // Twenty frames are far short of the 360 of the timer, so a fade after the next frame can
        // only come from the trigger.
        h.step(20);
        switch (t) {
        case Enter: h.keyDown(eng::Key::Enter); break;
        case Space: h.keyDown(eng::Key::Space); break;
        case PadA: h.padConnect(1); h.padButton(1, eng::PadButton::Face1, 1); break;
        case PadStart: h.padConnect(1); h.padButton(1, eng::PadButton::Start, 1); break;
        // The pointer is simply somewhere on the screen; there is no button to hit.
        case Click: h.mouseAt(500, 400); h.mouseDown(); break;
        case Touch: h.touchDown(1, 30, 30); break;
        }
        h.step();
        EXPECT_TRUE(h.world().exists<oTransicao>()) << "trigger " << t;
    }
}

TEST(Logo, HeldKeyRequestsOnceAndTheTimerLaterDoesNothing) {
    QuabrixHarness h;
    h.enterScene(rooms::intro);
    h.keyDown(eng::Key::Enter);
    h.step();
    EXPECT_TRUE(h.world().exists<oTransicao>()) << "during the fade-in, at once";
    // The frame above made the fade and counts as its first. With these 11 it has had 12, and the
    // next step is the 13th, on which the scene changes. Enter stays down all along, so a request
    // per frame would show as a second fade object.
    h.step(11);
    EXPECT_EQ(h.world().sceneIndex(), rooms::intro);
    EXPECT_EQ(h.world().count<oTransicao>(), 1);
    h.step();
    EXPECT_EQ(h.world().sceneIndex(), rooms::idioma);
}

TEST(Logo, PadButtonOnAnotherPadDoesNotStart) {
    QuabrixHarness h;
    h.enterScene(rooms::intro);
    // The menu listens to pad 1 here, so the same button on pad 0 must leave the logo waiting.
    h.padConnect(0);
    h.padButton(0, eng::PadButton::Face1, 1);
    h.step(10);
    EXPECT_FALSE(h.world().exists<oTransicao>());
}

TEST(Logo, BlackClearsOverThirtyFourFrames) {
    QuabrixHarness h;
    h.enterScene(rooms::intro);
    // Gives 0 when no overlay rectangle is drawn, so a fully cleared screen need not draw one.
    auto black = [&]() -> double {
        for (const auto& c : h.canvas().lastFrame())
            if (c.kind == eng::DrawCall::Rect && c.overlay) return c.alpha;
        return 0;
    };
    h.step();
    EXPECT_NEAR(black(), 0.97, 1e-9);
    // The black loses 0.03 a frame: 1 - 0.03 = 0.97 after the first and 1 - 33 x 0.03 = 0.01 after
    // the 33rd. The 34th would go below zero and must read as 0.
    h.step(32);
    EXPECT_NEAR(black(), 0.01, 1e-9);
    h.step();
    EXPECT_EQ(black(), 0);
}

} // namespace
} // namespace quabrix
