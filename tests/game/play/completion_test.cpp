// Playing a small level through: the gate opens, a player walks out, play ends.
#include "play_test.h"

namespace quabrix {
namespace {

using eng::Key;

// The exit lies beyond the gate (which carries the end marker); one push covers the goal.
const std::vector<std::string> kFase = {
    "#######X########",
    "#######g########",
    "#--------------#",
    "#-@$.----------#",
    "################",
};

class Completion : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        registraSprite("sControl");
    }
    // From (3, 3): up, along row 2 to the gate's column, through the gate into the exit.
    void saiPelaPorta() {
        for (Key k : {Key::W, Key::D, Key::D, Key::D, Key::D, Key::W}) anda(k);
        h.tap(Key::W);
        h.step(20);
    }
};

TEST_F(Completion, TheClosedGateKeepsThePlayerFromTheExit) {
    entra(kFase);
    h.step();
    for (Key k : {Key::W, Key::D, Key::D, Key::D, Key::D, Key::D}) anda(k);
    h.keyDown(Key::W);
    h.step(40);
    ASSERT_NE(p1(), nullptr);
    EXPECT_EQ(celula(p1()), (std::pair<double, double>{7, 2}));
    EXPECT_EQ(h.g().gameOver, 0);
}

TEST_F(Completion, WalkingOutThroughTheOpenGateEndsPlayAndTakesTheKeysAway) {
    entra(kFase);
    h.step();
    anda(Key::D);
    ASSERT_EQ(h.g().moveCaixa, 0);
    saiPelaPorta();
    EXPECT_EQ(h.g().gameOver, 1);
    EXPECT_EQ(p1(), nullptr);
    EXPECT_EQ(h.g().contaTempo, 0);
    for (const auto& e : w().virtualKeys().entries())
        EXPECT_TRUE(e.key == Key::N || e.key == Key::E || e.key == Key::M) << static_cast<int>(e.key);
    for (const eng::DrawCall& d : h.canvas().lastFrame()) EXPECT_NE(d.sprite, sprite("sControl"));
}

TEST_F(Completion, PlayerTwoMayWalkOutAndPlayerOneGoesWithIt) {
    h.g().playerMode = "twoPlayersOne";
    entra(kFase);
    h.step();
    ASSERT_EQ(celula(p2()), (std::pair<double, double>{1, 3}));   // the box takes the right
    anda(Key::D);   // player 1 covers the goal
    anda(Key::Up);
    for (int i = 0; i < 6; ++i) anda(Key::Right);
    anda(Key::Up);
    h.tap(Key::Up);
    h.step(20);
    EXPECT_EQ(h.g().gameOver, 1);
    EXPECT_EQ(p1(), nullptr);
    EXPECT_EQ(p2(), nullptr);
}

} // namespace
} // namespace quabrix
