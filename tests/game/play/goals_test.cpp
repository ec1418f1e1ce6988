// Goal tiles, the gate and the frozen boxes.
#include "play_test.h"

#include "game/records/oSeta.h"

namespace quabrix {
namespace {

using eng::Key;
using Cel = std::pair<double, double>;

// The gate with the end marker at (8, 0); one box one push away from the only goal tile.
const std::vector<std::string> kUmaMeta = {
    "########g#######",
    "#--------------#",
    "#-@$.----------#",
    "#--------------#",
    "################",
};

class Goals : public PlayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Goals, CoveringTheLastTileOpensTheGateAndFreezesTheBoxes) {
    const bool musica = GetParam();
    registraSom("xAbriu");
    if (musica) tocaMusica();
    entra(kUmaMeta);
    h.step();
    ASSERT_EQ(w().count<oPortaoFechado>(), 1);
    anda(Key::D);
    EXPECT_EQ(w().count<oFechado>(), 0);
    EXPECT_EQ(w().count<oAberto>(), 1);
    EXPECT_EQ(h.g().moveCaixa, 0);
    EXPECT_EQ(w().count<oPortaoFechado>(), 0);
    ASSERT_EQ(w().count<oPortaoAberto>(), 1);
    EXPECT_EQ(celula(w().first<oPortaoAberto>()), (Cel{8, 0}));
    ASSERT_EQ(w().count<oSeta>(), 1);
    EXPECT_EQ(celula(w().first<oSeta>()), (Cel{8, 1}));
    EXPECT_EQ(vezesTocado("xAbriu"), musica ? 1 : 0);

    // Frozen: walking into the box leaves it, and the player keeps its walking look.
    anda(Key::D);   // the player is beside the box again
    h.keyDown(Key::D);
    h.step(20);
    EXPECT_EQ(celula(caixas().at(0)), (Cel{4, 2}));
    EXPECT_EQ(celula(p1()), (Cel{3, 2}));
    EXPECT_EQ(p1()->sprite, pose("menino", Pose::andandoDireita));
}

INSTANTIATE_TEST_SUITE_P(Goals, Goals, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithMusic" : "SoundOff"; });

class GoalTiles : public PlayTest {};

TEST_F(GoalTiles, BoxMovedOffACoveredTileUncoversItAndTheGateWaitsForIt) {
    // A box already on a goal, another goal still open further on.
    entra({"########g#######", "#-@*-$-.-------#", "################"});
    h.step();
    EXPECT_EQ(w().count<oAberto>(), 1);   // a box placed on a tile covers it at once
    EXPECT_EQ(w().count<oFechado>(), 1);
    h.tap(Key::D);
    h.step();
    EXPECT_EQ(w().count<oAberto>(), 0);   // uncovered on the first frame of the move
    EXPECT_EQ(w().count<oFechado>(), 2);
    assenta();
    EXPECT_EQ(h.g().moveCaixa, 1);
    EXPECT_EQ(w().count<oPortaoFechado>(), 1);
}

TEST_F(GoalTiles, EachLookCountsOnlyItsOwnTiles) {
    entra({"########g#######", "#-@$,----------#", "#-.------------#", "################"});
    h.step();
    anda(Key::D);
    EXPECT_EQ(w().count<oAberto2>(), 1);
    EXPECT_EQ(w().count<oFechado>(), 1);   // the other look is still open...
    EXPECT_EQ(w().count<oPortaoAberto>(), 1);   // ...and the gate opened all the same
    EXPECT_EQ(h.g().moveCaixa, 0);
}

TEST_F(GoalTiles, TwoBoxesReachingTheLastTwoTilesInOneFrameOpenTheGateOnce) {
    h.g().playerMode = "twoPlayersOne";
    registraSom("xAbriu");
    tocaMusica();
    // Player 2 appears right of player 1 (column 3), each pushes its own box down.
    entra({"########g#######", "#-@-###########", "#-$$###########", "#-..###########", "################"});
    h.step();
    ASSERT_EQ(celula(p2()), (Cel{3, 1}));
    h.keyDown(Key::S);
    h.keyDown(Key::Down);
    h.step();
    h.keyUp(Key::S);
    h.keyUp(Key::Down);
    assenta();
    EXPECT_EQ(w().count<oAberto>(), 2);
    EXPECT_EQ(w().count<oPortaoAberto>(), 1);
    EXPECT_EQ(w().count<oSeta>(), 1);
    EXPECT_EQ(vezesTocado("xAbriu"), 1);
}

TEST_F(GoalTiles, BoxesDrawLowerRowsInFront) {
    entra({"########g#######", "#-$-----------.#", "#-@------------#", "#-$-----------.#", "################"});
    h.step();
    EXPECT_EQ(caixas().at(0)->depth, -1);
    EXPECT_EQ(caixas().at(1)->depth, -3);
}

} // namespace
} // namespace quabrix
