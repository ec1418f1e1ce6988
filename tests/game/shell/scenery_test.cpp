// The scenery objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix {
namespace {

// Puts each test in scene 15, where it creates the objects it needs and reads their fields after a
// number of frames. The cloud layer test does without this fixture, because it needs the real
// level layouts.
class Scenery : public ::testing::Test {
protected:
    void SetUp() override { h.enterScene(15); }
    QuabrixHarness h;
};

TEST_F(Scenery, CloudsNeverStandStillAndTakeTheirSizeAsScaleAndOpacity) {
    // The clouds draw their values at random, so 200 rounds are collected and compared as a set.
    // That rules out a speed of 0 and also asks for each of the four allowed speeds to appear.
    std::set<double> speeds;
    std::set<double> mirrored;
    for (int i = 0; i < 200; ++i) {
        auto& c4 = h.world().create<oNuvemMundo4>(400, 100);
        auto& c5 = h.world().create<oNuvemMundo5>(400, 100);
        for (eng::Instance* c : {static_cast<eng::Instance*>(&c4), static_cast<eng::Instance*>(&c5)}) {
            speeds.insert(c->hspeed);
            EXPECT_GE(c->imageYScale, 0.5);
            EXPECT_LE(c->imageYScale, 1.0);
            EXPECT_DOUBLE_EQ(c->imageAlpha, c->imageYScale);
            EXPECT_EQ(c->imageSpeed, 0);
        }
        EXPECT_DOUBLE_EQ(c4.imageXScale, c4.tamanho);
        // The first kind of cloud is not mirrored, while this one is flipped unless lado is 2: a
        // size of 0.8 gives a horizontal scale of 0.8 or -0.8. The opacity follows the vertical
        // scale, which stays positive.
        EXPECT_DOUBLE_EQ(c5.imageXScale, c5.lado == 2 ? c5.tamanho : -c5.tamanho);
        mirrored.insert(c5.imageXScale < 0);
    }
    EXPECT_EQ(speeds, (std::set<double>{-2, -1, 1, 2}));
    // Two entries mean that both directions came up.
    EXPECT_EQ(mirrored.size(), 2u);
}

// In every level of the two cloudy worlds, with both players walking about: each cloud is
// drawn over the floor and under every play piece, in every frame.
TEST(CloudLayer, CloudsPassUnderEveryPlayPieceAndOverTheFloor) {
    QuabrixHarness h;
    if (h.sprites().find("sNuvemMundo4") < 0) GTEST_SKIP() << "the build made no art";
    const std::vector<std::string> pieces = {"sPlayer", "sSombra", "sMonte", "sFechado", "sAberto", "sPortao",
                                             "sSaidaFase", "sFinal", "sSeta", "sParede"};
    // Sorts a draw call into 1 for floor, 2 for cloud, 3 for play piece and 0 for anything else.
    // Clouds and pieces match by the start of the sprite name, so "sPlayer" covers its variants,
    // while the floor must match exactly. The sprite is checked for validity before its name is
    // read.
    auto kindOf = [&](const eng::DrawCall& d) {
        if (d.kind != eng::DrawCall::Sprite || !h.sprites().valid(d.sprite)) return 0;
        const std::string& n = h.sprites().info(d.sprite).name;
        if (n == "sChao") return 1;
        if (n.rfind("sNuvemMundo", 0) == 0) return 2;
        for (const auto& p : pieces)
            if (n.rfind(p, 0) == 0) return 3;
        return 0;
    };
    const eng::Key walk[] = {eng::Key::D, eng::Key::S, eng::Key::A, eng::Key::W, eng::Key::Left, eng::Key::Up};
    for (int level = 61; level <= 100; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        h.g().playerMode = "twoPlayersOne";
        h.enterScene(rooms::level1 + level - 1);
        int clouds = 0;
        for (int f = 0; f < 90; ++f) {
            // Each of the six keys gets 15 frames, so the 90 frames go through the list once: D in
            // frames 0 to 14, and Up in frames 75 to 89.
            const eng::Key k = walk[(f / 15) % 6];
            h.keyDown(k);
            h.step();
            h.keyUp(k);
            // The calls come in drawing order, and a later one covers an earlier one. The start
            // values let a frame without floor or pieces pass: -1 lies below any cloud index and 1
            // << 30 above it.
            int lastFloor = -1, firstPiece = 1 << 30, firstCloud = 1 << 30, lastCloud = -1;
            const auto& calls = h.canvas().lastFrame();
            for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
                switch (kindOf(calls[static_cast<std::size_t>(i)])) {
                case 1: lastFloor = i; break;
                case 2: firstCloud = std::min(firstCloud, i), lastCloud = i, ++clouds; break;
                case 3: firstPiece = std::min(firstPiece, i); break;
                default: break;
                }
            }
            if (lastCloud < 0) continue;
            ASSERT_LT(lastFloor, firstCloud) << "frame " << f;
            ASSERT_LT(lastCloud, firstPiece) << "frame " << f;
        }
        // Frames without a cloud are skipped above, so a level that showed none at all would
        // otherwise pass unchecked.
        EXPECT_GT(clouds, 0);
    }
}

// The edge is tested before the move. At 831 the cloud is still inside and goes on to 833; the
// next frame finds it outside, turns the speed to -2 and takes it back to 831.
TEST_F(Scenery, CloudTurnsBackTheFrameAfterCrossingAnEdge) {
    auto& c = h.world().create<oNuvemMundo4>(831, 100);
    c.hspeed = 2;
    h.step();
    EXPECT_DOUBLE_EQ(c.x, 833);
    h.step();
    EXPECT_DOUBLE_EQ(c.hspeed, -2);
    EXPECT_DOUBLE_EQ(c.x, 831);
    auto& far = h.world().create<oNuvemMundo5>(-10, 100);
    far.hspeed = 1;
    h.step();
    double x1 = far.x;
    // Two steps, because the cloud swings between two places: from -10 it turns and moves to -11,
    // turns again and moves to -10, then is back at -11.
    h.step(2);
    EXPECT_DOUBLE_EQ(far.x, x1) << "far outside it turns every frame and stays";
}

TEST_F(Scenery, RowObjectsTakeTheirDepthFromTheRowTheyStandOn) {
    struct Case { const char* type; double y; int depth; };
    // Rows are 52 high, so 104 is row 2 and 260 is row 5. The tree lies one further than its row,
    // -10 at 468 where the camel has -9. At 120, between rows, and at 520, past the last row, the
    // depth stays 0.
    const Case cases[] = {{"oMoitaInterna", 104, -2},  {"oCamelo", 468, -9}, {"oArvorezinha1", 468, -10},
                          {"oArvorezinha1", 0, -1},    {"oObstaculoInterno1Mundo5", 260, -5},
                          {"oMoitaInterna", 120, 0},   {"oArvorezinha1", 520, 0}};
    for (const Case& c : cases) {
        eng::Instance& i = h.world().createType(eng::TypeRegistry::global().find(c.type), 52, c.y);
        h.step();
        EXPECT_EQ(i.depth, c.depth) << c.type << " at " << c.y;
    }
}

TEST_F(Scenery, AnimatedMembersStartWhereTheirTableSays) {
    // The starting frame is drawn at random, so the ranges are checked on 60 objects of each kind.
    for (int i = 0; i < 60; ++i) {
        auto& camel = h.world().create<oCamelo>(0, 0);
        EXPECT_GE(camel.imageIndex, 0);
        EXPECT_LE(camel.imageIndex, 19);
        EXPECT_DOUBLE_EQ(camel.imageSpeed, 0.3);
        auto& tree = h.world().create<oArvorezinha1>(0, 0);
        EXPECT_LE(tree.imageIndex, 8);
        // A tree plays its animation forwards when animacao is 2 and backwards otherwise.
        EXPECT_DOUBLE_EQ(tree.imageSpeed, tree.animacao == 2 ? 0.3 : -0.3);
    }
    EXPECT_DOUBLE_EQ(h.world().create<oAnimaAgua>(0, 0).imageSpeed, 0.5);
    EXPECT_DOUBLE_EQ(h.world().create<oRaiosDeSol>(0, 0).imageSpeed, 0.2);
    auto& crown = h.world().create<oCoroaFinal>(0, 0);
    h.step(10);
    EXPECT_EQ(crown.imageIndex, 0);
}

TEST_F(Scenery, RainFallsEveryFrameAndItsPictureReplaysEveryFewSeconds) {
    auto& rain = h.world().create<oChuva>(0, 0);
    EXPECT_EQ(h.g().habilitaClima, 1);
    // At 60 frames a second this is a wait of one to four seconds.
    EXPECT_GE(rain.alarm[0], 60);
    EXPECT_LE(rain.alarm[0], 240);
    EXPECT_EQ(rain.imageSpeed, 0);
    for (int f = 0; f < 5; ++f) {
        h.step();
        int drops = 0;
        for (const auto& c : h.canvas().lastFrame())
            if (c.kind == eng::DrawCall::Line && c.overlay && c.color == (eng::Color{192, 192, 192})) ++drops;
        EXPECT_GT(drops, 0) << "frame " << f;
    }
    // Read after the five frames above, so it is what is left of the wait, at least 55. Stepping
    // exactly that far makes the alarm go off.
    int wait = rain.alarm[0];
    h.step(wait);
    EXPECT_GE(rain.imageSpeed, 0.5 - 1e-9);
    EXPECT_LE(rain.imageSpeed, 1.0 + 1e-9);
    // The alarm sets itself again when it goes off. The lower bound leaves room for one frame
    // already counted down from the shortest wait.
    EXPECT_GE(rain.alarm[0], 60 - 1);
    EXPECT_LE(rain.alarm[0], 360);
    h.stepUntil([&] { return rain.imageSpeed == 0; }, 100);
    EXPECT_EQ(rain.imageIndex, 0) << "the picture waits on frame 0";
}

} // namespace
} // namespace quabrix
