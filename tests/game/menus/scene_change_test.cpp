// Requests made while a change of scene is under way (a fade darkening, holding or clearing,
// or a page slide): each accepted request changes the scene once, and a request made meanwhile
// does nothing at all: no click, no saved value, no event, no second change.
#include <set>

#include "game/select/select.h"
#include "game/shell/oIngles.h"
#include "game/shell/oMenuIdiomaNovo.h"
#include "game/shell/oPortugues.h"
#include "menus_fixture.h"

namespace quabrix::testing {
namespace {

using eng::Key;
using eng::PadButton;

class SceneChange : public MenusTest {
protected:
    // Steps the frames, counting the distinct instances of T seen: every entry of a scene
    // makes its objects anew.
    template <class T> int entriesOf(int frames) {
        std::set<eng::InstanceId> seen;
        for (int i = 0; i < frames; ++i) {
            h.step();
            if (T* t = w().first<T>()) seen.insert(t->id());
        }
        return static_cast<int>(seen.size());
    }
    // Steps until the scene is `scene`: the fade has just made its change and clears now.
    void untilEntered(int scene) {
        ASSERT_GT(h.stepUntil([&] { return w().sceneIndex() == scene; }, 400), 0);
        ASSERT_TRUE(w().exists<oTransicao>()) << "still clearing";
    }
    void untilClear() { ASSERT_GT(h.stepUntil([&] { return !w().exists<oTransicao>(); }, 400), 0); }
    // The game-mode screen reached from the title's Play, just after the change.
    void gameModeClearing() {
        title();
        h.tap(Key::Enter);
        untilEntered(rooms::modo);
        h.step();
        ASSERT_TRUE(w().exists<oMenuGameMode>());
    }
};

// The exit screen and the pause used to put a running fade to sleep; the next request then
// started a second fade, and waking everything at its change revived the first.
TEST_F(SceneChange, PlayThenTheExitScreenNoAndPlayAgainEntersTheGameModeOnce) {
    title();
    h.tap(Key::Enter);       // Play
    h.tap(Key::Backspace);   // three frames later: the exit screen
    if (w().exists<oConfirmaVoltar>()) pad(PadButton::Face2);   // No
    h.tap(Key::Enter);       // Play again
    EXPECT_EQ(entriesOf<oGameMode>(300), 1);
    EXPECT_EQ(w().sceneIndex(), rooms::modo);
}

TEST_F(SceneChange, BackspaceThenThePauseAndItsBackEntersTheLevelSelectOnce) {
    level();
    h.tap(Key::Backspace);   // the fade to the level select
    h.tap(Key::Enter);       // during the darkening: the pause
    if (auto* m = w().first<oMenuPauseNovo>()) {
        m->mpos = 2;         // back to the level select
        h.tap(Key::Space);
    }
    EXPECT_EQ(entriesOf<oMundo1p1>(300), 1);
    EXPECT_EQ(w().sceneIndex(), rooms::menu1);
    EXPECT_EQ(w().count<oMundo1p1>(), 1);
    EXPECT_EQ(w().count<oMenuFasesNovo>(), 1);
}

TEST_F(SceneChange, ConfirmingALevelWhileThePageClearsDoesNothingThenWorks) {
    level();
    h.tap(Key::Backspace);
    untilEntered(rooms::menu1);
    const int clicks = started("xClick");
    h.tap(Key::Enter);   // level 1, while the fade clears
    untilClear();
    EXPECT_EQ(started("xClick"), clicks) << "no click for a dropped request";
    EXPECT_EQ(w().sceneIndex(), rooms::menu1);
    h.tap(Key::Enter);
    EXPECT_EQ(started("xClick"), clicks + 1);
    EXPECT_TRUE(fadeTo(rooms::tutorial));
}

TEST_F(SceneChange, ConfirmingALevelDuringAPageSlideDoesNothing) {
    setLevel(10, 2);
    setLevel(11, 1);
    h.enterScene(rooms::menu1);
    h.step();
    const int clicks = started("xClick");
    h.padButton(kPad, PadButton::ShoulderR, 1);
    h.step();
    h.padButton(kPad, PadButton::ShoulderR, 0);
    ASSERT_TRUE(w().exists<oTransicaoSlide>());
    h.tap(Key::Enter);   // the new page's cursor, during the slide
    EXPECT_EQ(started("xClick"), clicks + 1) << "the page turn's click only";
    EXPECT_FALSE(w().exists<oTransicao>());
}

TEST_F(SceneChange, BackOnTheGameModeWhileItClearsDoesNothingThenWorks) {
    gameModeClearing();
    h.padButton(kPad, PadButton::Face2, 1);
    h.step(3);
    EXPECT_TRUE(w().keyboard().held(Key::Backspace)) << "the back key is left as the player holds it";
    EXPECT_FALSE(fadeTo(rooms::titulo));
    h.padButton(kPad, PadButton::Face2, 0);
    untilClear();
    EXPECT_EQ(w().sceneIndex(), rooms::modo);
    pad(PadButton::Face2);
    EXPECT_TRUE(fadeTo(rooms::titulo)) << "a press after the clearing goes back";
}

TEST_F(SceneChange, ContinueWhileTheGameModeClearsPostsNothing) {
    setLevel(3, 1);
    gameModeClearing();
    w().first<oMenuGameMode>()->mpos = 2;
    h.tap(Key::Enter);
    EXPECT_TRUE(h.services().posts().empty()) << "no achievements for a dropped Continue";
    untilClear();
    EXPECT_EQ(w().sceneIndex(), rooms::modo);
    h.tap(Key::Enter);
    EXPECT_EQ(h.services().posts().size(), 1u);
    EXPECT_TRUE(fadeTo(rooms::menu1));
}

TEST_F(SceneChange, ASecondLanguageChoiceDuringTheFadeSavesAndCountsNothing) {
    h.enterScene(rooms::idioma);
    h.step();
    h.tap(Key::Enter);   // English
    ASSERT_TRUE(fadeTo(rooms::titulo));
    h.tap(Key::Right);
    h.tap(Key::Enter);   // Portuguese, during the darkening
    EXPECT_EQ(pref("idioma"), "ingles");
    EXPECT_EQ(events("button_press_english"), 1);
    EXPECT_EQ(events("button_press_portuguese"), 0);
    EXPECT_EQ(h.g().idioma, "ingles");
}

TEST_F(SceneChange, NewGameDuringThePlayFadeAsksNothingAndKeepsTheProgress) {
    setLevel(2, 1);
    title();
    h.tap(Key::Enter);   // Continue
    w().first<oMenuNovo>()->mpos = 1;
    h.dialog().defaultAnswer = true;
    h.tap(Key::Enter);   // New game, during the darkening
    EXPECT_TRUE(h.dialog().questions.empty());
    EXPECT_EQ(h.saveReal("SaveGame.sav", "Levels", "Level2", -1), 1);
}

TEST_F(SceneChange, RestartThenBackInThePauseSendsOnlyTheRestart) {
    level();
    openPause();
    const int clicks = started("xClick");
    w().first<oMenuPauseNovo>()->mpos = 1;
    h.tap(Key::Space);   // restart: the fade to the same level
    const int scene = w().sceneIndex();
    ASSERT_TRUE(fadeTo(scene));
    w().first<oMenuPauseNovo>()->mpos = 2;
    h.tap(Key::Space);   // back to the level select, during the darkening
    EXPECT_EQ(events("button_press_restart_from_pause"), 1);
    EXPECT_EQ(events("button_press_return_menu"), 0);
    EXPECT_EQ(started("xClick"), clicks + 1);
    EXPECT_EQ(h.g().targetRoom, scene);
}

} // namespace
} // namespace quabrix::testing
