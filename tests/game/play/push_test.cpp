// Pushing boxes, and the squeeze of a box between the two players.
#include "play_test.h"

namespace quabrix {
namespace {

using eng::Key;
using Cel = std::pair<double, double>;

class Pushing : public PlayTest {};

TEST_F(Pushing, PushedBoxTravelsWithThePlayerOneCellAhead) {
    entra({"########", "#@$---##", "########"});
    h.step();
    oMonte* caixa = caixas().at(0);
    h.tap(Key::D);
    EXPECT_EQ(caixa->x, 2 * C + 4);
    EXPECT_EQ(p1()->x, C + 4);
    EXPECT_EQ(p1()->sprite, pose("menino", Pose::empurrandoDireita));
    assenta();
    EXPECT_EQ(celula(caixa), (Cel{3, 1}));
    EXPECT_EQ(celula(p1()), (Cel{2, 1}));
    EXPECT_EQ(caixa->hspeed, 0);   // a pushed box has no speed of its own
}

struct Empurrao {
    const char* nome;
    std::vector<std::string> grid;
};

class BlockedBox : public PlayTest, public ::testing::WithParamInterface<Empurrao> {};

TEST_P(BlockedBox, StaysAndThePlayerPushesInPlace) {
    entra(GetParam().grid);
    h.step();
    std::vector<Cel> antes;
    for (oMonte* m : caixas()) antes.push_back(celula(m));
    h.keyDown(Key::S);
    h.step(20);
    std::vector<Cel> depois;
    for (oMonte* m : caixas()) depois.push_back(celula(m));
    EXPECT_EQ(depois, antes);
    EXPECT_EQ(celula(p1()), (Cel{1, 1}));
    EXPECT_EQ(p1()->sprite, pose("menino", Pose::empurrandoBaixo));
}

// Player 1 at the top pushes down.
INSTANTIATE_TEST_SUITE_P(Pushing, BlockedBox, ::testing::Values(
    Empurrao{"Wall", {"####", "#@##", "#$##", "####"}},
    Empurrao{"AnotherBox", {"####", "#@##", "#$##", "#$##", "#-##", "####"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Pushing, TheOtherPlayerInTheCellBeyondHoldsTheBox) {
    // Player 2 appears right of player 1 and walks down below the box's next cell.
    h.g().playerMode = "twoPlayersOne";
    entra({"#####", "#@-##", "#$-##", "#---#", "#####"});
    h.step();
    anda(Key::Down);
    anda(Key::Down);
    anda(Key::Left);
    ASSERT_EQ(celula(p2()), (Cel{1, 3}));
    h.keyDown(Key::S);
    h.step(20);
    EXPECT_EQ(celula(caixas().at(0)), (Cel{1, 2}));
    EXPECT_EQ(celula(p1()), (Cel{1, 1}));
}

// Player 1 at column 1 pushes the box at column 2 right while player 2 walks left from
// column 4 into column 3: the box is caught between them in mid-move.
class Squeeze : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        h.g().playerMode = "twoPlayersOne";
        entra({"#######", "#@$--##", "#----##", "#######"});
        h.step();
        ASSERT_EQ(celula(p2()), (Cel{1, 2}));   // the box takes the right, a wall the left
        for (Key k : {Key::Right, Key::Right, Key::Right, Key::Up}) anda(k);
        ASSERT_EQ(celula(p2()), (Cel{4, 1}));
        h.keyDown(Key::D);
        h.keyDown(Key::Left);
        h.step(12);
    }
    oMonte* caixa() { return caixas().at(0); }
};

TEST_F(Squeeze, BothPlayersAndTheBoxWaitWhileAMovementKeyIsHeld) {
    ASSERT_FALSE(eng::World::aligned(*caixa()));
    const double x1 = p1()->x, xc = caixa()->x, x2 = p2()->x;
    h.keyUp(Key::Left);
    h.step(20);
    EXPECT_EQ(p1()->x, x1);
    EXPECT_EQ(caixa()->x, xc);
    EXPECT_EQ(p2()->x, x2);
    EXPECT_EQ(p1()->colidiuDireita, 1);
}

TEST_F(Squeeze, OnceNoKeyIsHeldEveryoneGoesBackAndTheStepsReadParada) {
    h.keyUp(Key::D);
    h.keyUp(Key::Left);
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{1, 1}));
    EXPECT_EQ(celula(caixa()), (Cel{2, 1}));
    EXPECT_EQ(celula(p2()), (Cel{4, 1}));
    const Globals& g = h.g();
    EXPECT_EQ(g.playerUmPos.get(g.undoAtual), DirecaoPasso::parada);
    EXPECT_EQ(g.caixa.get(0, g.undoAtual), DirecaoPasso::parada);
    EXPECT_EQ(g.playerDoisPos.get(g.undoAtualDois), DirecaoPasso::parada);
    EXPECT_EQ(p1()->colidiuDireita, 0);
}

TEST_F(Squeeze, BoxSentBackStopsAtItsCellEvenWhenKeysGoDownAsItArrives) {
    h.keyUp(Key::D);
    h.keyUp(Key::Left);
    h.step();
    // A fresh key goes down on every frame from here on, so nothing stops on a quiet frame.
    for (int k = static_cast<int>(Key::F1); k <= static_cast<int>(Key::F12); ++k) {
        h.keyDown(static_cast<Key>(k));
        h.step();
    }
    for (int k = static_cast<int>(Key::Digit0); k <= static_cast<int>(Key::Digit9); ++k) {
        h.keyDown(static_cast<Key>(k));
        h.step();
    }
    EXPECT_EQ(celula(caixa()), (Cel{2, 1}));
    EXPECT_EQ(caixa()->hspeed, 0);
}

} // namespace
} // namespace quabrix
