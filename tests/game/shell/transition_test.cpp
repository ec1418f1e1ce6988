// The fade between scenes and the title cards of the levels.
#include <gtest/gtest.h>

#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix {
namespace {

// The fade's black over the whole view, as drawn in the last frame (-1 when not drawn).
double blackAlpha(eng::GameHarness& h) {
    // The fade is told from other rectangles by being an overlay, pure black, starting at the
    // view's corner and reaching its full width of 832. The first match decides.
    for (const auto& c : h.canvas().lastFrame())
        if (c.kind == eng::DrawCall::Rect && c.overlay && c.color == eng::kBlack && c.x == 0 && c.y == 0 &&
            c.x2 >= 832)
            return c.alpha;
    // Below any alpha that can be drawn, so a fade that is absent differs from one drawn with
    // alpha 0.
    return -1;
}

// Matches the whole text, so "Level 1" does not find "Level 10". The result points into the
// canvas's last frame: read it before the next step. It is null when the text was not drawn.
const eng::DrawCall* textCall(eng::GameHarness& h, const std::string& text) {
    for (const auto& c : h.canvas().lastFrame())
        if (c.kind == eng::DrawCall::Text && c.text == text) return &c;
    return nullptr;
}

TEST(Fade, NonLevelTargetChangesOnFrame13WithoutHoldOrSuspension) {
    QuabrixHarness h;
    h.enterScene(rooms::modo);
    scr_transicao(h.world(), rooms::titulo);
    // Counted after the request, so the fade itself is included and the number must stay level
    // while the view darkens.
    std::size_t before = h.world().instanceCount();
    for (int frame = 1; frame <= 12; ++frame) {
        h.step();
        EXPECT_NEAR(blackAlpha(h), 0.08 * frame, 1e-9) << "frame " << frame;
        EXPECT_EQ(h.world().sceneIndex(), rooms::modo) << "frame " << frame;
        EXPECT_EQ(h.world().instanceCount(), before);
        // nothing of the old scene is ever suspended
        for (eng::Instance* i : h.world().all(eng::TypeRegistry::global().find("oMenuGameMode")))
            EXPECT_TRUE(i->active());
    }
    h.step();   // frame 13: black, and the change
    // Thirteen steps of 0.08 would make 1.04; the alpha stops at 1. Frame 12 still shows 0.96, so
    // this is the first fully black frame and the scene changes behind it.
    EXPECT_DOUBLE_EQ(blackAlpha(h), 1.0);
    EXPECT_EQ(h.world().sceneIndex(), rooms::titulo);
    for (int k = 1; k <= 12; ++k) {
        h.step();
        // Clearing mirrors the darkening: the twelfth frame leaves 0.04, and the thirteenth has
        // nothing left to draw and removes the fade.
        EXPECT_NEAR(blackAlpha(h), 1.0 - 0.08 * k, 1e-9) << "clearing frame " << k;
        EXPECT_TRUE(h.world().exists<oTransicao>());
    }
    h.step();   // the thirteenth frame of clearing
    EXPECT_FALSE(h.world().exists<oTransicao>());
    EXPECT_LT(blackAlpha(h), 0.0) << "nothing is drawn once clear";
    EXPECT_EQ(textCall(h, "Grass land"), nullptr);
}

TEST(Fade, LevelTargetHoldsTwoSecondsWithEverythingElseSuspended) {
    QuabrixHarness h;
    h.enterScene(rooms::menu1);
    // The target decides the course of the fade: a level gets the hold and the card, other rooms
    // change as soon as the view is black.
    scr_transicao(h.world(), rooms::level1 + 6);
    h.step(12);
    EXPECT_GT(h.world().count<oMusica>(), 0) << "the page still runs while darkening";
    h.step();   // frame 13: black, the hold begins
    EXPECT_EQ(h.world().sceneIndex(), rooms::menu1);
    EXPECT_EQ(h.world().count<oMusica>(), 0) << "suspended instances are not found";
    // 12 + 1 + 107 = frame 120, the last one in the old scene. At 60 frames a second the change on
    // frame 121 comes after two full seconds.
    h.step(107);   // frame 120
    EXPECT_EQ(h.world().sceneIndex(), rooms::menu1);
    h.step();   // frame 121: two seconds after the request
    EXPECT_EQ(h.world().sceneIndex(), rooms::level1 + 6);
    EXPECT_TRUE(h.world().exists<oTransicao>());
    // Clearing takes thirteen frames here as well, counted from the scene change and not from the
    // request.
    h.step(12);
    EXPECT_TRUE(h.world().exists<oTransicao>());
    h.step();
    EXPECT_FALSE(h.world().exists<oTransicao>());
}

TEST(Fade, LevelCardShowsWorldAndLevelCentredInTheirColours) {
    QuabrixHarness h;
    h.enterScene(rooms::menu1);
    scr_transicao(h.world(), rooms::level1 + 6);   // level 7
    // Five frames in, the view is still darkening: 5 x 0.08 gives the alpha of 0.4 that the card
    // is checked for below.
    h.step(5);
    const eng::DrawCall* world = textCall(h, "Grass land");
    const eng::DrawCall* line = textCall(h, "Level 7");
    ASSERT_NE(world, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(world->color, (eng::Color{0, 128, 128}));
    EXPECT_EQ(line->color, eng::kWhite);
    EXPECT_EQ(world->halign, eng::HAlign::Center);
    EXPECT_EQ(world->valign, eng::VAlign::Middle);
    EXPECT_DOUBLE_EQ(world->x, 416);
    EXPECT_DOUBLE_EQ(world->y, 210);
    EXPECT_DOUBLE_EQ(line->y, 260);
    EXPECT_NEAR(line->alpha, 0.4, 1e-9) << "the card fades in with the black";
}

// The levels sit on the borders between worlds of twenty. Level 20 still belongs to the first
// world and 21 opens the second, and 100 closes the fifth. The world's name is the same in both
// languages; only the line with the number changes.
TEST(Fade, CardNamesTheWorldOfEachLevelInBothLanguages) {
    struct Case { int level; const char* world; const char* english; const char* portuguese; };
    const Case cases[] = {
        {20, "Grass land", "Level 20", "Fase 20"},  {21, "Sand land", "Level 21", "Fase 21"},
        {41, "Candy land", "Level 41", "Fase 41"},  {61, "Patch land", "Level 61", "Fase 61"},
        {81, "Pixel land", "Level 81", "Fase 81"},  {100, "Pixel land", "Level 100", "Fase 100"},
    };
    for (const Case& c : cases) {
        for (bool portuguese : {false, true}) {
            // A new harness for each case, because a fade still running from the previous one
            // would swallow the request.
            QuabrixHarness h;
            h.enterScene(rooms::menu1);
            h.g().idioma = portuguese ? "portugues" : "ingles";
            // Level n is scene n + 16, so level 20 is scene 36.
            scr_transicao(h.world(), c.level + 16);
            // Frame 13 is the first black frame, with the card still up.
            h.step(13);
            EXPECT_NE(textCall(h, c.world), nullptr) << c.level;
            EXPECT_NE(textCall(h, portuguese ? c.portuguese : c.english), nullptr) << c.level << portuguese;
            EXPECT_EQ(textCall(h, portuguese ? c.english : c.portuguese), nullptr) << c.level << portuguese;
        }
    }
}

TEST(Fade, UnknownLanguageDrawsNoCardButKeepsTheTiming) {
    QuabrixHarness h;
    h.enterScene(rooms::menu1);
    h.g().idioma = "klingon";
    scr_transicao(h.world(), rooms::level1);
    // The limit of 300 only ends the loop should the scene never change. Frame 121 is the same as
    // with a known language, so the timing does not depend on the card.
    int frames = h.stepUntil([&] { return h.world().sceneIndex() == rooms::level1; }, 300);
    EXPECT_EQ(frames, 121);
    EXPECT_TRUE(h.canvas().texts().empty());
}

TEST(Fade, SecondRequestWhileAFadeRunsIsIgnored) {
    QuabrixHarness h;
    h.enterScene(rooms::modo);
    scr_transicao(h.world(), rooms::titulo);
    h.step(3);
    scr_transicao(h.world(), rooms::menu1);
    EXPECT_EQ(h.g().targetRoom, rooms::titulo);
    EXPECT_EQ(h.world().count<oTransicao>(), 1);
    // 3 + 10 = frame 13 counted from the first request, so the second one neither changed the
    // target nor restarted the darkening.
    h.step(10);
    EXPECT_EQ(h.world().sceneIndex(), rooms::titulo);
}

TEST(Fade, RequestForTheCurrentLevelShowsTheCardAgainAndBuildsTheSceneAfresh) {
    QuabrixHarness h;
    h.enterScene(rooms::level1);
    // Counted before the extra instance is made, so it is the size of the bare layout.
    std::size_t placed = h.world().instanceCount();
    eng::InstanceId extra = h.world().create<oCoroaFinal>(0, 0).id();
    scr_transicao(h.world(), rooms::level1);
    h.step(13);
    EXPECT_NE(textCall(h, "Level 1"), nullptr);
    // 13 + 108 = frame 121, the scene change, although source and target are the same room.
    h.step(108);
    EXPECT_EQ(h.world().sceneIndex(), rooms::level1);
    // The hold had suspended the extra instance, so it is looked for among the suspended ones: it
    // must not linger there after the rebuild.
    EXPECT_EQ(h.world().findSuspended(extra), nullptr) << "what the old visit made is gone";
    EXPECT_EQ(h.world().instanceCount(), placed + 1) << "the layout again, and the fade";
}

} // namespace
} // namespace quabrix
