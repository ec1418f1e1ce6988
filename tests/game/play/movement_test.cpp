// Walking on the grid: one cell per move, the blocking rules, the pictures.
#include "play_test.h"

namespace quabrix {
namespace {

using eng::Key;

const std::vector<std::string> kSala = {
    "################",
    "#--------------#",
    "#-@------------#",
    "#------------$-#",   // steps are recorded only in a level with boxes
    "################",
};

class Movement : public PlayTest {};

// tap itself runs the first frame, giving 4 pixels. Five more make 24, and seven more make 13
// frames, 13 * 4 = 52 pixels, which is one cell. The last 30 frames show that no second move
// follows.
TEST_F(Movement, AKeyHeldForOneFrameWalksAWholeCellAndStops) {
    entra(kSala);
    ASSERT_NE(p1(), nullptr);
    const double x0 = p1()->x;
    h.tap(Key::D);
    EXPECT_EQ(p1()->x, x0 + 4);
    h.step(5);
    EXPECT_EQ(p1()->x, x0 + 24);   // 4 pixels a frame
    h.step(7);
    EXPECT_EQ(p1()->x, x0 + C);    // 13 frames a cell
    h.step(30);
    EXPECT_EQ(p1()->x, x0 + C);
    EXPECT_EQ(p1()->hspeed, 0);
}

TEST_F(Movement, ArrivingOnAFrameWhenAnyKeyGoesDownWalksOn) {
    entra(kSala);
    const double x0 = p1()->x;
    h.tap(Key::D);
    // With the frame inside tap this is the 13th, the one on which the player reaches the next
    // cell.
    h.step(12);
    ASSERT_EQ(p1()->x, x0 + C);
    h.tap(Key::K);   // no key of this player, yet a key went down as it stands on the cell
    h.step(60);
    EXPECT_EQ(p1()->x, x0 + 2 * C);
}

// modo is part of the case because the last grid needs a second player: player 1 stands at (1, 1)
// and player 2 appears at (2, 1), right in its way.
struct Bloqueio {
    const char* nome;
    std::vector<std::string> grid;
    const char* modo;
};

class Blocking : public PlayTest, public ::testing::WithParamInterface<Bloqueio> {};

TEST_P(Blocking, PlayerStaysInItsCell) {
    h.g().playerMode = GetParam().modo;
    entra(GetParam().grid);
    h.step();
    const auto antes = celula(p1());
    h.keyDown(Key::D);
    // Thirty frames are more than the 26 that two cells take, so an unblocked player would be well
    // away from its cell.
    h.step(30);
    EXPECT_EQ(celula(p1()), antes);
    // Complements the cell check by refusing a player that stopped a few pixels off the grid.
    EXPECT_TRUE(eng::World::aligned(*p1()));
}

INSTANTIATE_TEST_SUITE_P(Movement, Blocking, ::testing::Values(
    Bloqueio{"Wall", {"####", "#@##", "####"}, "onePlayer"},
    Bloqueio{"BoxAgainstWall", {"#####", "#@$##", "#####"}, "onePlayer"},
    Bloqueio{"TwoBoxesInARow", {"######", "#@$$-#", "######"}, "onePlayer"},
    Bloqueio{"OtherPlayer", {"#####", "#@--#", "#####"}, "twoPlayersOne"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A blocked attempt still counts as a step, so undoAtual grows by one in each frame the key is
// held. The box at (1, 2) is needed, since without boxes nothing is recorded.
TEST_F(Movement, KeyHeldAgainstAWallRestartsTheWalkEveryFrameAndRecordsASteps) {
    entra({"####", "#@##", "#$-#", "####"});
    h.step();
    h.keyDown(Key::D);
    h.step();
    const int antes = h.g().undoAtual;
    for (int i = 0; i < 5; ++i) {
        h.step();
        EXPECT_EQ(p1()->sprite, pose("menino", Pose::andandoDireita));
        // Without the restart the index would climb by 0.3 a frame instead of reading 0.3 each
        // time.
        EXPECT_NEAR(p1()->imageIndex, 0.3, 1e-9);   // set to 0 this frame, then animated once
    }
    EXPECT_EQ(h.g().undoAtual, antes + 5);
}

// The standing picture comes two frames after the arrival: the first stops the movement and keeps
// the walk, the second changes the picture.
TEST_F(Movement, WalkingShowsTheWalkThenStandsAfterArriving) {
    entra(kSala);
    h.step();
    EXPECT_EQ(p1()->sprite, pose("menino", Pose::parado));
    h.tap(Key::S);
    EXPECT_EQ(p1()->sprite, pose("menino", Pose::andandoBaixo));
    h.step(12);   // arrived
    h.step();     // stops, still showing the walk
    EXPECT_EQ(p1()->vspeed, 0);
    EXPECT_EQ(p1()->sprite, pose("menino", Pose::andandoBaixo));
    h.step();
    EXPECT_EQ(p1()->sprite, pose("menino", Pose::parado));
}

struct Figura {
    const char* jogadorUm;
    const char* jogadorDois;
    const char* spriteUm;
    const char* spriteDois;
};

class Characters : public PlayTest, public ::testing::WithParamInterface<Figura> {};

// An unknown name such as "robo" gives player 1 sPlayer2 and player 2 sPlayer, so the two still
// look different.
TEST_P(Characters, EachPlayerShowsItsCharacterWithItsOwnFallback) {
    h.g().playerMode = "twoPlayersOne";
    h.g().jogadorUm = GetParam().jogadorUm;
    h.g().jogadorDois = GetParam().jogadorDois;
    entra(kSala);
    h.step();
    ASSERT_NE(p2(), nullptr);
    EXPECT_EQ(p1()->sprite, sprite(GetParam().spriteUm));
    EXPECT_EQ(p2()->sprite, sprite(GetParam().spriteDois));
    h.keyDown(Key::W);
    h.keyDown(Key::Up);
    h.step();
    // Adding 7 skips the seven letters of "sPlayer" and leaves the suffix: "sPlayer2" gives "2"
    // and so sPlayerAndandoCima2, while "sPlayer" gives an empty suffix.
    EXPECT_EQ(p1()->sprite, sprite(std::string("sPlayerAndandoCima") + (GetParam().spriteUm + 7)));
    EXPECT_EQ(p2()->sprite, sprite(std::string("sPlayerAndandoCima") + (GetParam().spriteDois + 7)));
}

INSTANTIATE_TEST_SUITE_P(Movement, Characters, ::testing::Values(
    Figura{"menino", "menina", "sPlayer", "sPlayer2"},
    Figura{"menina", "menino", "sPlayer2", "sPlayer"},
    Figura{"robo", "robo", "sPlayer2", "sPlayer"}));

TEST_F(Movement, PlayerIsDrawnOverItsShadowAtTheFootOfItsCell) {
    entra(kSala);
    h.step();
    const auto& frame = h.canvas().lastFrame();
    auto sombra = std::find_if(frame.begin(), frame.end(), [&](const eng::DrawCall& d) { return d.sprite == sprite("sSombra"); });
    auto jogador = std::find_if(frame.begin(), frame.end(), [&](const eng::DrawCall& d) { return d.sprite == pose("menino", Pose::parado); });
    ASSERT_NE(sombra, frame.end());
    ASSERT_NE(jogador, frame.end());
    // Compares positions in the draw list: what is drawn later lies on top, so the shadow has to
    // come first.
    EXPECT_LT(sombra, jogador);
    // Half of the 52-pixel cell across and its full height down, which is the middle of the bottom
    // edge.
    EXPECT_EQ(sombra->x, p1()->x + 26);
    EXPECT_EQ(sombra->y, p1()->y + 52);
    EXPECT_EQ(jogador->x, p1()->x);
}

// Player 1 at column 1 and player 2 at column 3 of row 2 walk into the same cell.
class Meeting : public PlayTest {
protected:
    // Player 2 appears at (3, 2) and is moved on to (4, 2), leaving one free cell between it and
    // player 1 at (2, 2). Ten frames would take each 40 pixels, more than the 52-pixel gap can
    // give to both, so they meet inside it.
    void SetUp() override {
        PlayTest::SetUp();
        h.g().playerMode = "twoPlayersOne";
        entra(kSala);
        h.step();
        ASSERT_NE(p2(), nullptr);          // beside player 1, at column 3
        anda(Key::Right);
        ASSERT_EQ(celula(p2()), (std::pair<double, double>{4, 2}));
        h.keyDown(Key::D);
        h.keyDown(Key::Left);
        h.step(10);
    }
};

// Player 2's own key is up, yet it waits too, because the D of player 1 is enough to keep both in
// place.
TEST_F(Meeting, PlayersMeetingMidCellWaitWhileAnyMovementKeyIsHeld) {
    const double x1 = p1()->x, x2 = p2()->x;
    EXPECT_FALSE(eng::World::aligned(*p1()));
    h.keyUp(Key::Left);
    h.step(20);   // D still held: both stay where they are
    EXPECT_EQ(p1()->x, x1);
    EXPECT_EQ(p2()->x, x2);
}

TEST_F(Meeting, OnceNoKeyIsHeldPlayerOneTurnsBackAndPlayerTwoFinishesItsMove) {
    h.keyUp(Key::D);
    h.keyUp(Key::Left);
    assenta();
    EXPECT_EQ(celula(p1()), (std::pair<double, double>{2, 2}));
    EXPECT_EQ(celula(p2()), (std::pair<double, double>{3, 2}));
    // The move that was turned back is left in player 1's history as standing still, not as a step
    // in a direction.
    EXPECT_EQ(h.g().playerUmPos.get(h.g().undoAtual), DirecaoPasso::parada);
}

} // namespace
} // namespace quabrix
