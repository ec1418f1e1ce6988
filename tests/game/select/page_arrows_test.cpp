// The page arrows: sliding to the neighbouring page by pointer and gamepad shoulders.
#include <gtest/gtest.h>

#include "game/select/oAvancaMundo.h"
#include "game/select/oMenuFasesNovo.h"
#include "game/select/oVoltaMundo.h"
#include "select_fixture.h"

namespace quabrix::testing {
namespace {

// Turns the level-select pages with the arrows, by pointer or by the gamepad's shoulders, and
// waits for the slide to end before checking the new scene, the clicks and the music. Going
// forward and going back use two different slide objects, so sliding has to ask for both. The
// arrows belong to their page: after each turn the tests look them up again, while the pad number
// read on one page goes on working on the next. Page p is scene 3 + p, as in scene 6 for page 3.
class PageArrows : public SelectTest {
protected:
    bool sliding() { return w().exists<oTransicaoSlide>() || w().exists<oTransicaoSlideVolta>(); }
    // Lets a running slide finish.
    void settle() { ASSERT_GE(h.stepUntil([&] { return !sliding(); }, 100), 0); }
    // Counts every start since the test began, so a test compares it with an earlier count to find
    // a restart.
    int musicStarts() {
        int n = 0;
        for (const auto& s : h.audioBackend().started) n += s.sound == w().sound("xMusicaMenu");
        return n;
    }
};

TEST_F(PageArrows, NextAndPreviousArrowsSlideToTheNeighbouringPage) {
    musicPlaying();
    enter(6);   // page 3
    clickOn(*w().first<oAvancaMundo>());
    // The scene may already have changed by the time the click is done, so either sign of a
    // started turn is accepted.
    EXPECT_TRUE(w().exists<oTransicaoSlide>() || w().sceneIndex() == 7);
    settle();
    EXPECT_EQ(w().sceneIndex(), 7);
    EXPECT_EQ(clicks(), 1);
    ASSERT_TRUE(w().exists<oMenuFasesNovo>()) << "the new page starts its own cursor";

    clickOn(*w().first<oVoltaMundo>());
    settle();
    EXPECT_EQ(w().sceneIndex(), 6);
    EXPECT_EQ(clicks(), 2);
}

// The track and the number of starts are checked together, because a restart of the same track
// would leave only the count to show it.
TEST_F(PageArrows, MusicGoesOnWithoutABreak) {
    musicPlaying();
    enter(4);
    const int starts = musicStarts();
    const eng::SoundId track = h.g().musica;
    clickOn(*w().first<oAvancaMundo>());
    settle();
    ASSERT_EQ(w().sceneIndex(), 5);
    EXPECT_EQ(h.g().musica, track);
    EXPECT_EQ(musicStarts(), starts);
    EXPECT_TRUE(scr_musica_tocando(w()));
}

// On page 1 the left shoulder finds no arrow to read it, so nothing happens. The same button works
// on page 2, where that arrow exists.
TEST_F(PageArrows, ShouldersTurnThePagesThatHaveThatArrow) {
    enter(4);
    const int pad = w().first<oAvancaMundo>()->pad;
    h.padConnect(pad);
    h.padButton(pad, eng::PadButton::ShoulderL, 1);
    h.step();
    h.padButton(pad, eng::PadButton::ShoulderL, 0);
    h.step();
    EXPECT_FALSE(sliding()) << "page 1 has no previous-page arrow";
    EXPECT_EQ(w().sceneIndex(), 4);

    h.padButton(pad, eng::PadButton::ShoulderR, 1);
    h.step();
    h.padButton(pad, eng::PadButton::ShoulderR, 0);
    settle();
    EXPECT_EQ(w().sceneIndex(), 5);
    h.padButton(pad, eng::PadButton::ShoulderL, 1);
    h.step();
    h.padButton(pad, eng::PadButton::ShoulderL, 0);
    settle();
    EXPECT_EQ(w().sceneIndex(), 4);
}

// The old page covers the change from the slide's first frame, and the slide lives as long,
// whether a shoulder (read by an every-frame handler) or the pointer asked for it.
enum class Turn { Shoulder, Release };

// Runs the same timing check for both ways of asking for a page.
class PageTurn : public PageArrows, public ::testing::WithParamInterface<Turn> {};

TEST_P(PageTurn, ShowsTheOldPageAtOnceAndLastsTwentyOneFrames) {
    enter(5);
    const auto& arrow = *w().first<oAvancaMundo>();
    const int pad = arrow.pad;
    h.padConnect(pad);
    if (GetParam() == Turn::Shoulder) {
        h.padButton(pad, eng::PadButton::ShoulderR, 1);
    } else {
        // The press gets a frame of its own, and the release is left for the shared step below.
        // That step is then the frame of the request in both variants, so their durations can be
        // compared.
        h.mouseAt(midX(arrow), midY(arrow));
        h.mouseDown();
        h.step();
        h.mouseUp();
    }
    h.step();   // the frame of the request
    ASSERT_TRUE(sliding());
    // Counts pictures drawn as an overlay from the top left corner. Exactly one is expected, the
    // image of the old page.
    int pictures = 0;
    for (const auto& c : h.canvas().lastFrame())
        if (c.kind == eng::DrawCall::Picture && c.overlay && c.x == 0 && c.y == 0) ++pictures;
    EXPECT_EQ(pictures, 1) << "the old page hides the change on the first frame";
    h.padButton(pad, eng::PadButton::ShoulderR, 0);
    // The frame of the request already counted as the first, so 20 further frames make 21.
    EXPECT_EQ(h.stepUntil([&] { return !sliding(); }, 100), 20) << "gone on its 21st frame";
    EXPECT_EQ(w().sceneIndex(), 6);
}

INSTANTIATE_TEST_SUITE_P(PageArrows, PageTurn, ::testing::Values(Turn::Shoulder, Turn::Release));

// A previous-page arrow placed on page 1 leads to scene 3, the mode screen. An arrow simply goes
// to the neighbouring scene, so the limits of browsing depend on which pages hold which arrow.
TEST_F(PageArrows, ArrowsTestNoBounds) {
    enter(4);
    w().create<oVoltaMundo>(0, 0);
    const int pad = w().first<oVoltaMundo>()->pad;
    h.padConnect(pad);
    h.padButton(pad, eng::PadButton::ShoulderL, 1);
    h.step();
    h.padButton(pad, eng::PadButton::ShoulderL, 0);
    settle();
    EXPECT_EQ(w().sceneIndex(), 3);
}

// The arrow acts on the release alone and does not ask where the press began. The press far away
// from it makes sure that no earlier press on the arrow can be the cause.
TEST_F(PageArrows, ReleaseTurnsThePageEvenWhenThePressBeganElsewhere) {
    enter(5);
    const auto& arrow = *w().first<oAvancaMundo>();
    h.mouseAt(10, 500);
    h.mouseDown();
    h.step();
    h.mouseAt(midX(arrow), midY(arrow));
    h.mouseUp();
    h.step();
    settle();
    EXPECT_EQ(w().sceneIndex(), 6);
}

// The press sets frame 1 without turning the page. Frame 0 comes back only when the pointer is
// over the arrow again with no button held, and that return must not start a slide.
TEST_F(PageArrows, PressOnTheArrowReleasedElsewhereKeepsThePressedLook) {
    enter(5);
    auto& arrow = *w().first<oAvancaMundo>();
    h.mouseAt(midX(arrow), midY(arrow));
    h.mouseDown();
    h.step();
    EXPECT_EQ(arrow.imageIndex, 1);
    h.mouseAt(10, 500);
    h.mouseUp();
    h.step();
    EXPECT_FALSE(sliding());
    EXPECT_EQ(arrow.imageIndex, 1);
    pointTo(arrow);
    EXPECT_EQ(arrow.imageIndex, 0) << "back to rest while hovered with no button held";
    EXPECT_FALSE(sliding());
}

// Level 12 is scene 28, and its fade is running when the shoulder is pressed. The arrow has to
// ignore the request entirely, without a slide or a second click, so that the fade still ends in
// the level.
TEST_F(PageArrows, NoSlideWhileTheFadeToALevelRuns) {
    setLevel(12, 1);
    musicPlaying();
    enter(5);
    clickOn(*level(12));
    ASSERT_TRUE(fadeTo(28));
    const int pad = w().first<oAvancaMundo>()->pad;
    h.padConnect(pad);
    h.padButton(pad, eng::PadButton::ShoulderR, 1);
    h.step();
    EXPECT_FALSE(sliding());
    EXPECT_EQ(clicks(), 1) << "only the level's own click";
    // Waits for any change of scene instead of for 28, so a wrong destination shows up in the next
    // check and not as a timeout.
    ASSERT_GT(h.stepUntil([&] { return w().sceneIndex() != 5; }, 200), 0);
    EXPECT_EQ(w().sceneIndex(), 28);
}

// Only the sound depends on the music setting: page 5 still turns back to page 4, from scene 8 to
// scene 7.
TEST_F(PageArrows, WithTheMusicOffThePageTurnsWithoutTheClick) {
    musicSwitchedOff();
    enter(8);
    clickOn(*w().first<oVoltaMundo>());
    settle();
    EXPECT_EQ(w().sceneIndex(), 7);
    EXPECT_EQ(clicks(), 0);
}

} // namespace
} // namespace quabrix::testing
