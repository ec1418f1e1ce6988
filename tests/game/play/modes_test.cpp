// One or two players, player 2's arrival, restart at once.
#include "play_test.h"

namespace quabrix {
namespace {

using eng::Key;
using Cel = std::pair<double, double>;

// onde is compared only when cria is true, so the {0, 0} of the last case is just a filler.
struct Chegada {
    const char* nome;
    std::vector<std::string> grid;   // player 1 at (2, 2)
    bool cria;
    Cel onde;
};

class PlayerTwoArrives : public PlayTest, public ::testing::WithParamInterface<Chegada> {};

// The cells are tried in the order right, left, below, above. A box counts as taken just like a
// wall, so player 2 never appears on one.
TEST_P(PlayerTwoArrives, BesidePlayerOneInTheFirstFreeCellWithoutABox) {
    h.g().playerMode = "twoPlayersOne";
    entra(GetParam().grid);
    h.step();
    ASSERT_EQ(w().count<oPlayerArrows2>(), GetParam().cria ? 1 : 0);
    if (GetParam().cria) {
        EXPECT_EQ(celula(p2()), GetParam().onde);
    }
    // The mode stays at two players even in the case where no cell was free and nobody was
    // created.
    EXPECT_EQ(h.g().playerMode, "twoPlayersOne");
}

// Each case blocks one more neighbour of (2, 2) than the one before, which fixes the whole order.
// In the fourth, for example, walls close both sides and a box fills (2, 3), leaving (2, 1).
INSTANTIATE_TEST_SUITE_P(Modes, PlayerTwoArrives, ::testing::Values(
    Chegada{"Right", {"#####", "#---#", "#-@-#", "#---#", "#####"}, true, {3, 2}},
    Chegada{"LeftWhenRightIsWalled", {"#####", "#---#", "#-@##", "#---#", "#####"}, true, {1, 2}},
    Chegada{"BelowWhenBothSidesAreWalled", {"#####", "#---#", "##@##", "#---#", "#####"}, true, {2, 3}},
    Chegada{"AboveWhenABoxIsBelow", {"#####", "#---#", "##@##", "#-$-#", "#####"}, true, {2, 1}},
    Chegada{"NowhereWhenAllIsTaken", {"#####", "##$##", "##@##", "##$##", "#####"}, false, {0, 0}}),
    [](const auto& info) { return std::string(info.param.nome); });

class Modes : public PlayTest {};

const std::vector<std::string> kSala = {
    "################",
    "#--------------#",
    "#-@------------#",
    "#------------$-#",
    "################",
};

TEST_F(Modes, PSwitchesBetweenOneAndTwoPlayersAndSavesTheMode) {
    entra(kSala);
    h.step();
    h.tap(Key::P);
    // tap runs one frame with the key down; this further frame is the one in which the game sees
    // it released.
    h.step();
    ASSERT_NE(p2(), nullptr);
    EXPECT_EQ(celula(p2()), (Cel{3, 2}));
    EXPECT_EQ(h.saveString("SaveGame.sav", "preferencias", "modo", ""), "twoPlayersOne");
    h.tap(Key::P);
    h.step();
    EXPECT_EQ(p2(), nullptr);
    EXPECT_EQ(h.g().playerMode, "onePlayer");
    EXPECT_EQ(h.saveString("SaveGame.sav", "preferencias", "modo", ""), "onePlayer");
}

// Walls at the sides and boxes above and below leave no free cell. Mode, saved text and on-screen
// keys must change regardless, going from 8 keys to 12 and back, so that none of them depends on
// player 2 existing.
TEST_F(Modes, WithNoRoomForPlayerTwoTheModeStillSwitchesAndTheNextPTriesAgain) {
    entra({"#####", "##$##", "##@##", "##$##", "#####"});
    h.step();
    EXPECT_EQ(w().virtualKeys().size(), 8u);
    h.tap(Key::P);
    h.step();
    EXPECT_EQ(p2(), nullptr);
    EXPECT_EQ(h.saveString("SaveGame.sav", "preferencias", "modo", ""), "twoPlayersOne");
    EXPECT_EQ(w().virtualKeys().size(), 12u);   // player 2's keys all the same
    h.tap(Key::P);
    h.step();
    EXPECT_EQ(h.saveString("SaveGame.sav", "preferencias", "modo", ""), "onePlayer");
    EXPECT_EQ(w().virtualKeys().size(), 8u);
}

// Two separate refusals: first a valid mode with player 2 in mid-step, then everyone at rest but
// in the other two-player mode.
TEST_F(Modes, PDoesNothingWhileAPlayerWalksOrInTheOtherTwoPlayerMode) {
    h.g().playerMode = "twoPlayersOne";
    entra(kSala);
    h.step();
    h.keyDown(Key::Down);   // player 2 walks
    h.step();
    h.tap(Key::P);
    h.keyUp(Key::Down);
    EXPECT_EQ(h.g().playerMode, "twoPlayersOne");
    EXPECT_NE(p2(), nullptr);

    h.g().playerMode = "twoPlayersTwo";
    assenta();
    h.tap(Key::P);
    h.step();
    EXPECT_EQ(h.g().playerMode, "twoPlayersTwo");
    // Getting the default "none" back shows that nothing was saved, neither by the first refused P
    // nor by the second.
    EXPECT_EQ(h.saveString("SaveGame.sav", "preferencias", "modo", "none"), "none");
}

// The mode goes one, two, one, two while the key count goes 8, 12, 1, 1, 1, 12. Presses of P made
// while the keys are hidden must still count when H rebuilds the set.
TEST_F(Modes, PlayerTwosKeysFollowPWhileTheKeysAreShownAndHBringsAllTwelve) {
    entra(kSala);
    h.step();
    h.tap(Key::P);
    h.step();
    EXPECT_EQ(w().virtualKeys().size(), 12u);
    h.tap(Key::H);   // hide: only H stays
    h.step();
    EXPECT_EQ(w().virtualKeys().size(), 1u);
    h.tap(Key::P);   // one player, keys hidden: nothing to remove
    h.step();
    h.tap(Key::P);   // two players again, keys hidden: none added
    h.step();
    EXPECT_EQ(w().virtualKeys().size(), 1u);
    h.tap(Key::H);
    h.step();
    EXPECT_EQ(w().virtualKeys().size(), 12u);
}

TEST_F(Modes, TReleasedRestartsAtOnceMidMoveAfterTheClickAndTheEvent) {
    tocaMusica();
    entra(kSala);
    h.step();
    anda(Key::D);
    h.tap(Key::S);
    // With the frame inside tap this makes four frames, or 16 of the 52 pixels of a cell, so the
    // restart comes in mid-move.
    h.step(3);
    const eng::InstanceId antes = p1()->id();
    h.tap(Key::T);   // down: nothing yet
    EXPECT_EQ(p1()->id(), antes);
    h.step();        // released: the scene starts over at the end of this frame
    ASSERT_NE(p1(), nullptr);
    EXPECT_NE(p1()->id(), antes);
    EXPECT_EQ(celula(p1()), (Cel{2, 2}));
    EXPECT_EQ(vezesTocado("xClick"), 1);
    EXPECT_EQ(eventos("button_press_restart"), 1);
    EXPECT_EQ(ultimoValor("button_press_restart"), 1);
    EXPECT_FALSE(w().exists(eng::TypeRegistry::global().find("oTransicao")));   // no fade
}

} // namespace
} // namespace quabrix
