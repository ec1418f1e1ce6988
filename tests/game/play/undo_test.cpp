// Taking back steps: each player's history, the permit, the boxes that go back with it.
#include "play_test.h"

namespace quabrix {
namespace {

using eng::Key;
using Cel = std::pair<double, double>;

// Player 1 at (2, 2); a box at (3, 3) to push right, another at (12, 1) far away; a wall
// column at 14.
const std::vector<std::string> kSala = {
    "################",
    "#-----------$-##",
    "#-@-----------##",
    "#--$----------##",
    "################",
};

class Undo : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        entra(kSala);
        h.step();
    }
};

TEST_F(Undo, WalksBackOneCellFacingTheWayItCameAndOnlyOncePerStep) {
    for (int i = 0; i < 3; ++i) anda(Key::D);
    ASSERT_EQ(celula(p1()), (Cel{5, 2}));
    h.tap(Key::Z);
    EXPECT_EQ(p1()->hspeed, -4);
    EXPECT_EQ(p1()->sprite, pose("menino", Pose::andandoDireita));
    h.step(12);
    EXPECT_EQ(celula(p1()), (Cel{4, 2}));
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{4, 2}));
    EXPECT_EQ(eventos("button_press_undo"), 1);
    h.tap(Key::Z);   // no new step since: nothing
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{4, 2}));
    EXPECT_EQ(eventos("button_press_undo"), 1);
}

TEST_F(Undo, StepsAgainstAWallAreSkippedAndABumpPermitsTheStepBefore) {
    anda(Key::W);   // (2, 1)
    anda(Key::D);   // (3, 1)
    h.keyDown(Key::W);   // against the top wall, one blocked step a frame
    h.step(30);
    h.keyUp(Key::W);
    assenta();
    EXPECT_GE(h.g().undoAtual, 30);
    h.tap(Key::Z);
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{2, 1}));
    anda(Key::W);   // one more bump
    h.tap(Key::Z);
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{2, 2}));
}

TEST_F(Undo, KeyHeldAgainstAWallKeepsTheHistorySmall) {
    anda(Key::W);
    h.keyDown(Key::W);
    h.step(3000);
    EXPECT_GE(h.g().undoAtual, 3000);
    EXPECT_LE(h.g().playerUmPos.tamanho(), 1u);
}

TEST_F(Undo, APushedBoxGoesBackWithThePlayerAndTheOthersStay) {
    anda(Key::S);   // (2, 3), the box at (3, 3) to its right
    anda(Key::D);   // pushes it to (4, 3)
    oMonte* empurrada = caixas().at(1);
    oMonte* longe = caixas().at(0);
    ASSERT_EQ(celula(empurrada), (Cel{4, 3}));
    h.tap(Key::Z);
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{2, 3}));
    EXPECT_EQ(celula(empurrada), (Cel{3, 3}));
    EXPECT_EQ(celula(longe), (Cel{12, 1}));
}

TEST_F(Undo, PushAgainstABoxThatCannotGoIsSkipped) {
    anda(Key::W);   // (2, 1)
    for (int i = 0; i < 9; ++i) anda(Key::D);   // (11, 1), the far box at (12, 1) before the wall... and one more cell
    ASSERT_EQ(celula(p1()), (Cel{11, 1}));
    anda(Key::D);   // pushes it to (13, 1), against the wall
    anda(Key::D);   // cannot push further: "parada"
    EXPECT_EQ(h.g().playerUmPos.get(h.g().undoAtual), DirecaoPasso::parada);
    EXPECT_EQ(h.g().caixa.get(0, h.g().undoAtual), DirecaoPasso::parada);
    h.tap(Key::Z);
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{11, 1}));
    EXPECT_EQ(celula(caixas().at(0)), (Cel{12, 1}));
}

TEST_F(Undo, OnlyTheStepsThatMovedCount) {
    h.keyDown(Key::A);   // (1, 2) then the wall
    h.step(40);
    h.keyUp(Key::A);
    assenta();
    anda(Key::D);   // (2, 2)
    h.tap(Key::Z);
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{1, 2}));
    anda(Key::A);   // a bump permits the step before: the first walk left
    h.tap(Key::Z);
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{2, 2}));
}

TEST_F(Undo, WhenEveryStepIsBlockedAnUndoMovesNothingButUsesThePermit) {
    entra({"####", "#@##", "#$##", "####"});
    h.step();
    h.tap(Key::D);
    assenta();
    ASSERT_EQ(h.g().undoAtual, 1);
    h.tap(Key::Z);
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{1, 1}));
    EXPECT_EQ(h.g().undoAtual, 0);
    EXPECT_EQ(h.g().liberaUndo, 0);
    EXPECT_EQ(eventos("button_press_undo"), 1);
}

enum class Quando { Andando, ForaDaGrade, PortaoAberto };
class UndoRefused : public PlayTest, public ::testing::WithParamInterface<Quando> {};

TEST_P(UndoRefused, DoesNothingAndSendsNothing) {
    entra({"################", "#-@$.----------#", "#--------------#", "################"});
    h.step();
    anda(Key::S);
    anda(Key::W);
    switch (GetParam()) {
    case Quando::Andando:
        h.keyDown(Key::D);   // Z goes down in the first frame of a walk
        h.keyDown(Key::Z);
        h.step();
        h.keyUp(Key::D);
        h.keyUp(Key::Z);
        break;
    case Quando::ForaDaGrade:
        h.tap(Key::S);
        h.step(3);
        h.tap(Key::Z);
        break;
    case Quando::PortaoAberto:
        anda(Key::D);   // the box covers the only goal
        ASSERT_EQ(h.g().moveCaixa, 0);
        h.tap(Key::Z);
        break;
    }
    const int cursor = h.g().undoAtual;
    assenta();
    EXPECT_EQ(eventos("button_press_undo"), 0);
    EXPECT_EQ(h.g().undoAtual, cursor);
}

INSTANTIATE_TEST_SUITE_P(Undo, UndoRefused,
                         ::testing::Values(Quando::Andando, Quando::ForaDaGrade, Quando::PortaoAberto));

TEST_F(Undo, SeveralKeysOnOneFrameMakeOneStepThatUndoesToWhereThePlayerWas) {
    anda(Key::S);   // (2, 3), the box right of it
    h.keyDown(Key::D);
    h.keyDown(Key::W);
    h.step();
    h.keyUp(Key::D);
    h.keyUp(Key::W);
    assenta();
    const Cel chegou = celula(p1());
    ASSERT_NE(chegou, (Cel{2, 3}));
    EXPECT_EQ(h.g().undoAtual, 2);   // one step for the walk down, one for this
    h.tap(Key::Z);
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{2, 3}));
    EXPECT_EQ(celula(caixas().at(1)), (Cel{3, 3}));
    anda(Key::S);   // a bump against the wall below, then the walk down goes back too
    h.tap(Key::Z);
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{2, 2}));
}

TEST_F(Undo, BoxGoingBackStopsAtItsCellWhenAKeyGoesDownAsItArrives) {
    anda(Key::S);
    anda(Key::D);   // box to (4, 3)
    h.tap(Key::Z);
    for (int k = static_cast<int>(Key::F1); k <= static_cast<int>(Key::F12); ++k) {
        h.keyDown(static_cast<Key>(k));
        h.step();
    }
    for (int k = static_cast<int>(Key::Digit0); k <= static_cast<int>(Key::Digit9); ++k) {
        h.keyDown(static_cast<Key>(k));
        h.step();
    }
    EXPECT_EQ(celula(caixas().at(1)), (Cel{3, 3}));
    EXPECT_EQ(caixas().at(1)->hspeed, 0);
}

// Taps on the undo squares: player 1's at (w/2 - 165, h - 80), player 2's at (w/2 + 95, h - 80).
struct Toque {
    const char* nome;
    double x, y;
    bool teclasNaTela;
    int desfazUm, desfazDois;
};

class UndoTap : public PlayTest, public ::testing::WithParamInterface<Toque> {};

TEST_P(UndoTap, OnlyTheTappedPlayersSquareActsWhileTheKeysAreShown) {
    h.setSaveString("SaveGame.sav", "preferencias", "touch", GetParam().teclasNaTela ? "true" : "false");
    h.g().playerMode = "twoPlayersOne";
    entra(kSala);
    h.step();
    ASSERT_NE(p2(), nullptr);
    anda(Key::S);
    anda(Key::Down);
    h.clickAt(GetParam().x, GetParam().y);
    assenta();
    EXPECT_EQ(h.g().liberaUndo, 1 - GetParam().desfazUm);
    EXPECT_EQ(h.g().liberaUndoDois, 1 - GetParam().desfazDois);
    EXPECT_EQ(eventos("button_press_undo"), GetParam().desfazUm + GetParam().desfazDois);
}

INSTANTIATE_TEST_SUITE_P(Undo, UndoTap, ::testing::Values(
    Toque{"PlayerOneSquare", 416 - 165, 520 - 80, true, 1, 0},
    Toque{"PlayerOneFarCorner", 416 - 95, 520 - 10, true, 1, 0},
    Toque{"PlayerTwoSquare", 416 + 100, 520 - 40, true, 0, 1},
    Toque{"Between", 416, 520 - 40, true, 0, 0},
    Toque{"KeysHidden", 416 - 130, 520 - 40, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

// Player 1 at (2, 2) with a box at (3, 2) to push right, and another box at (2, 3); player 2
// comes in beside player 1, at (1, 2).
const std::vector<std::string> kSalaDois = {
    "################",
    "#--------------#",
    "#-@$-----------#",
    "#-$------------#",
    "#--------------#",
    "################",
};

// After player 1's push, player 2 takes the cell player 1 came from, walking or pushing.
struct CelulaTomada {
    const char* nome;
    std::vector<Key> passosDois;
    std::vector<Key> liberaDois;   // player 2 makes room again (empty: it cannot)
};

class UndoIntoATakenCell : public PlayTest, public ::testing::WithParamInterface<CelulaTomada> {};

TEST_P(UndoIntoATakenCell, DoesNothingAndWaitsUntilTheCellIsFree) {
    h.g().playerMode = "twoPlayersOne";
    entra(kSalaDois);
    h.step();
    ASSERT_NE(p2(), nullptr);
    ASSERT_EQ(celula(p2()), (Cel{1, 2}));
    oMonte* empurrada = w().first<oMonte>();
    ASSERT_EQ(celula(empurrada), (Cel{3, 2}));
    anda(Key::D);
    ASSERT_EQ(celula(p1()), (Cel{3, 2}));
    ASSERT_EQ(celula(empurrada), (Cel{4, 2}));
    for (Key k : GetParam().passosDois) anda(k);
    const int cursor = h.g().undoAtual;

    h.tap(Key::Z);
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{3, 2})) << "player 1 stays";
    EXPECT_EQ(celula(empurrada), (Cel{4, 2})) << "the box stays";
    EXPECT_EQ(h.g().undoAtual, cursor) << "the history keeps the step";
    EXPECT_EQ(h.g().liberaUndo, 1);
    EXPECT_EQ(eventos("button_press_undo"), 0);
    for (oMonte* c : caixas()) EXPECT_NE(celula(c), celula(p1())) << "no box on player 1";

    if (GetParam().liberaDois.empty()) return;
    for (Key k : GetParam().liberaDois) anda(k);
    h.tap(Key::Z);
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{2, 2}));
    EXPECT_EQ(celula(empurrada), (Cel{3, 2}));
    EXPECT_EQ(eventos("button_press_undo"), 1);
    anda(Key::S);
    EXPECT_EQ(celula(p1()), (Cel{2, 3})) << "player 1 can move";
}

INSTANTIATE_TEST_SUITE_P(TwoPlayers, UndoIntoATakenCell, ::testing::Values(
    CelulaTomada{"PlayerTwoWalksIn", {Key::Right}, {Key::Up}},
    CelulaTomada{"PlayerTwoPushesABoxIn", {Key::Down, Key::Down, Key::Right, Key::Up}, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Undo, PlayerTwoArrivingMidLevelStartsWithAnEmptyHistory) {
    anda(Key::D);
    anda(Key::D);
    h.tap(Key::P);
    h.step();
    ASSERT_NE(p2(), nullptr);
    EXPECT_EQ(h.g().undoAtualDois, 0);
    h.tap(Key::U);
    assenta();
    EXPECT_EQ(eventos("button_press_undo"), 0);
    anda(Key::Down);
    h.tap(Key::U);
    assenta();
    EXPECT_EQ(eventos("button_press_undo"), 1);
    EXPECT_EQ(ultimoValor("button_press_undo"), 1);
    EXPECT_EQ(p2()->mPressedUndoDoisCount, 1);
    EXPECT_EQ(p1()->mPressedUndoCount, 0);
}

TEST_F(Undo, RestartEmptiesTheHistory) {
    anda(Key::D);
    anda(Key::D);
    h.tap(Key::T);
    h.step();
    EXPECT_EQ(h.g().undoAtual, 0);
    EXPECT_EQ(h.g().liberaUndo, 0);
    h.tap(Key::Z);
    assenta();
    EXPECT_EQ(celula(p1()), (Cel{2, 2}));
}

} // namespace
} // namespace quabrix
