// The sideways slides between level-select pages, and the easing curves.
#include <gtest/gtest.h>

#include <vector>

#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix {
namespace {

// Returns the picture draws of the last frame in drawing order. The slide tests rely on that
// order: entry 0 is the old page and entry 1 the new one.
std::vector<eng::DrawCall> pictures(eng::GameHarness& h) {
    std::vector<eng::DrawCall> out;
    for (const auto& c : h.canvas().lastFrame())
        if (c.kind == eng::DrawCall::Picture) out.push_back(c);
    return out;
}

// The arguments are time, start, change and duration. For the quadratic ease-out, t = 10 of 20
// gives 100 * 0.5 * 1.5 = 75, and t = 40 gives 100 * 2 * 0 = 0. Starting at 5 with a change of 100
// ends at 105, so the third value is a distance and not an end point.
TEST(Easing, CurvesFollowTheirFormulasWithoutClamping) {
    struct Case { double (*f)(double, double, double, double); double t, b, c, d, want; };
    const Case cases[] = {
        {EaseOutQuad, 0, 0, 100, 20, 0},      {EaseOutQuad, 10, 0, 100, 20, 75},
        {EaseOutQuad, 20, 5, 100, 20, 105},   {EaseOutQuad, 40, 0, 100, 20, 0},   // past d it turns back
        {EaseInQuad, 10, 0, 100, 20, 25},     {EaseInQuad, 30, 0, 100, 20, 225},
        {EaseOutCubic, 10, 0, 100, 20, 87.5}, {EaseOutCubic, 20, 10, 100, 20, 110},
        {EaseOutCubic, 0, 10, 100, 20, 10},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.f(c.t, c.b, c.c, c.d), c.want, 1e-9) << c.t << " " << c.want;
}

TEST(Slide, ForwardSlideCountsTwentyFramesAndEasesThePagesAcross) {
    QuabrixHarness h;
    h.enterScene(rooms::menu1 + 2);   // page 3
    h.step();
    auto& slide = h.world().create<oTransicaoSlide>(0, 0);
    EXPECT_DOUBLE_EQ(slide.maxframes, 20);
    // The slide has to outlive the change of scene that it causes itself.
    EXPECT_TRUE(slide.persistent);
    const double W = 832;

    // The scene has already changed here, but there is no picture of the new page yet, so the old
    // one lies still at 0 and hides the switch.
    h.step();   // counter 1: the old page covers the change
    EXPECT_EQ(h.world().sceneIndex(), rooms::menu1 + 3);
    auto p = pictures(h);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].overlay);
    EXPECT_DOUBLE_EQ(p[0].x, 0);

    struct Step { int counter; double s; };
    // The distance follows the quadratic ease-out over 20 frames: counter 2 gives 0.1 * 1.9 = 0.19
    // of the width, counter 10 gives 0.5 * 1.5 = 0.75, and counter 20 the whole width.
    const Step steps[] = {{2, 0.19 * W}, {10, 0.75 * W}, {20, W}};
    int counter = 1;
    for (const Step& st : steps) {
        h.step(st.counter - counter);
        counter = st.counter;
        p = pictures(h);
        ASSERT_EQ(p.size(), 2u) << "counter " << st.counter;
        EXPECT_NEAR(p[0].x, -st.s, 1e-9) << "old page leaves to the left, counter " << st.counter;
        EXPECT_NEAR(p[1].x, W - st.s, 1e-9) << "new page comes from the right, counter " << st.counter;
        EXPECT_DOUBLE_EQ(p[0].y, 0);
        EXPECT_TRUE(h.world().exists<oTransicaoSlide>());
    }
    // The slide lasts through counter 20, where the new page lies exactly in place, and removes
    // itself on the next frame.
    h.step();   // counter 21
    EXPECT_FALSE(h.world().exists<oTransicaoSlide>());
    EXPECT_TRUE(pictures(h).empty());
    EXPECT_EQ(h.canvas().livePictures(), 0u) << "both pictures are freed";
}

TEST(Slide, BackwardSlideGoesToThePreviousSceneMirrored) {
    QuabrixHarness h;
    h.enterScene(rooms::menu1 + 2);
    h.step();
    h.world().create<oTransicaoSlideVolta>(0, 0);
    h.step(10);
    EXPECT_EQ(h.world().sceneIndex(), rooms::menu1 + 1);
    auto p = pictures(h);
    ASSERT_EQ(p.size(), 2u);
    // At counter 10 the old page has moved 624 to the right, and the new one stands at -208,
    // coming in from the left.
    EXPECT_NEAR(p[0].x, 0.75 * 832, 1e-9);
    EXPECT_NEAR(p[1].x, 0.75 * 832 - 832, 1e-9);
}

TEST(Slide, OldSceneStopsAtOnceWhileTheNewOneRunsLive) {
    QuabrixHarness h;
    h.enterScene(rooms::menu1 + 2);
    h.step();
    auto& cloud = h.world().create<oNuvemMundo4>(100, 100);
    // The id is kept because creating the slide suspends the old page at once, before a frame
    // runs; from then on the cloud is found only among the suspended objects.
    eng::InstanceId cloudId = cloud.id();
    double x = cloud.x;
    h.world().create<oTransicaoSlide>(0, 0);
    EXPECT_EQ(h.world().find(cloudId), nullptr) << "suspended with the old page";
    EXPECT_DOUBLE_EQ(h.world().findSuspended(cloudId)->x, x);
    // The scene changes on the first of these frames, so the cloud made next belongs to the new
    // page. A cloud's speed is not 0, so one frame is enough to see it move.
    h.step(2);
    auto& fresh = h.world().create<oNuvemMundo4>(100, 100);
    double x0 = fresh.x;
    h.step();
    EXPECT_NE(fresh.x, x0) << "objects of the new page act under the pictures";
}

TEST(Slide, LostPicturesAreNotDrawnAndTheSlideStillEndsOnTime) {
    QuabrixHarness h;
    h.enterScene(rooms::menu1);
    h.step();
    h.world().create<oTransicaoSlide>(0, 0);
    // By counter 3 both pictures exist, so both are lost.
    h.step(3);
    h.canvas().losePictures();
    h.step();
    EXPECT_TRUE(pictures(h).empty());
    // The steps add up as 3 + 1 + 16 = 20. The end depends on the frame count alone, so the slide
    // is still there now and gone one frame later.
    h.step(16);   // counter 20
    EXPECT_TRUE(h.world().exists<oTransicaoSlide>());
    h.step();
    EXPECT_FALSE(h.world().exists<oTransicaoSlide>());
}

TEST(Slide, FadeRequestDuringASlideIsIgnored) {
    QuabrixHarness h;
    h.enterScene(rooms::menu1);
    h.step();
    h.world().create<oTransicaoSlide>(0, 0);
    h.step(2);
    scr_transicao(h.world(), rooms::titulo);
    EXPECT_FALSE(h.world().exists<oTransicao>());
    // Long enough for the slide to finish, which shows that the request was dropped and not held
    // back until afterwards.
    h.step(30);
    EXPECT_EQ(h.world().sceneIndex(), rooms::menu1 + 1);
}

} // namespace
} // namespace quabrix
