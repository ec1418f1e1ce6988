// From the game-mode screen to a level: choose the players, continue, browse every page,
// open a level — with keys and the gamepad only, as a couch player would.
#include <gtest/gtest.h>

#include "game/select/oMenuFasesNovo.h"
#include "select_fixture.h"

namespace quabrix::testing {
namespace {

using eng::Key;

// Plays one long session without the pointer, from the mode screen through Continue and every page
// into level 55, and checks that the players chosen at the start survive it. Levels 1 to 54 are
// completed and 55 is open, so page 6 is the furthest and its cursor starts on index 4. Every page
// change has to finish before the next input, which is what settle is for. The cursor is looked up
// anew on each page, because every page brings its own.
TEST_F(SelectTest, ChoosePlayersContinueBrowseAllPagesAndOpenALevel) {
    for (int n = 1; n <= 54; ++n) setLevel(n, 2);
    setLevel(55, 1);
    musicPlaying();
    enter(3);
    // Zero frames is a valid result, for a change that is already over. A failed ASSERT leaves
    // only this lambda and not the test, so the scene is checked again after the calls.
    auto settle = [&] { ASSERT_GE(h.stepUntil([&] { return !transicaoEmCurso(w()); }, 300), 0); };

    h.tap(Key::Enter);   // two players
    h.tap(Key::Down);
    h.tap(Key::Space);   // swap the characters
    h.tap(Key::S);
    h.tap(Key::Enter);   // Continue
    settle();
    ASSERT_EQ(w().sceneIndex(), 9) << "page 6 holds the furthest open level";
    EXPECT_EQ(w().first<oMenuFasesNovo>()->mpos, 4);

    const int pad = w().first<oMenuFasesNovo>()->pad;
    h.padConnect(pad);
    // The button goes down for one frame and is released before the wait, so that each call counts
    // as a new press.
    auto shoulder = [&](eng::PadButton b) {
        h.padButton(pad, b, 1);
        h.step();
        h.padButton(pad, b, 0);
        settle();
    };
    for (int page = 7; page <= 10; ++page) {
        shoulder(eng::PadButton::ShoulderR);
        ASSERT_EQ(w().sceneIndex(), page + 3);
        EXPECT_EQ(w().first<oMenuFasesNovo>()->mpos, 0) << "nothing open on page " << page;
    }
    for (int page = 9; page >= 1; --page) {
        shoulder(eng::PadButton::ShoulderL);
        ASSERT_EQ(w().sceneIndex(), page + 3);
        // Completed pages 1 to 5 start on their last button, page 6 on level 55, and the locked
        // pages 7 to 9 on the first button.
        EXPECT_EQ(w().first<oMenuFasesNovo>()->mpos, page < 6 ? 9 : page == 6 ? 4 : 0) << "page " << page;
    }
    for (int page = 2; page <= 6; ++page) shoulder(eng::PadButton::ShoulderR);
    ASSERT_EQ(w().sceneIndex(), 9);
    int menuStarts = 0;
    for (const auto& st : h.audioBackend().started) menuStarts += st.sound == w().sound("xMusicaMenu");
    EXPECT_EQ(menuStarts, 1) << "browsing never restarted the music";

    h.padButton(pad, eng::PadButton::Face1, 1);
    h.step();
    h.padButton(pad, eng::PadButton::Face1, 0);
    // Levels lie 16 scenes after their number, so level 55 is scene 71.
    EXPECT_EQ(h.g().targetRoom, 55 + 16);
    ASSERT_GT(h.stepUntil([&] { return w().sceneIndex() == 71; }, 300), 0);
    EXPECT_EQ(h.g().playerMode, "twoPlayersOne");
    EXPECT_EQ(h.g().jogadorUm, "menina");
    EXPECT_EQ(h.g().jogadorDois, "menino");
}

} // namespace
} // namespace quabrix::testing
