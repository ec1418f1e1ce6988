// Every real level as it is laid out: what play needs at its start.
#include "play_test.h"

#include "game/shell/rooms.h"

namespace quabrix {
namespace {

class RealLevel : public PlayTest, public ::testing::WithParamInterface<int> {
protected:
    // Parameters count from 1, so level 1 gives rooms::level1 itself and level 100 gives
    // rooms::level1 + 99; the level scenes must stay consecutive.
    int cena() const { return rooms::level1 + GetParam() - 1; }
    void entraNivel() {
        // GTEST_SKIP returns from this helper only, so a test must check IsSkipped() after the
        // call or it would run on without the level entered.
        if (w().sceneDef(cena()).placements.empty()) GTEST_SKIP() << "level " << GetParam() << " not laid out yet";
        h.enterScene(cena());
        h.step();
    }
};

TEST_P(RealLevel, PlayerTwoArrivesOnAFreeCellBesidePlayerOne) {
    h.g().playerMode = "twoPlayersOne";
    entraNivel();
    if (IsSkipped()) return;
    ASSERT_EQ(w().count<oPlayerArrows>(), 1);
    ASSERT_EQ(w().count<oPlayerArrows2>(), 1);
    oPlayerArrows2* dois = p2();
    EXPECT_TRUE(w().placeFree(*dois, dois->x, dois->y, {oParede::typeId(), oPlayerArrows::typeId()}));
    EXPECT_EQ(w().instanceAt(*dois, dois->x, dois->y, oMonte::typeId()), nullptr);
    // The x and y distances add up to one cell, 52: a shared cell would give 0, a diagonal
    // neighbour 104.
    EXPECT_EQ(std::abs(dois->x - p1()->x) + std::abs(dois->y - p1()->y), C);
}

TEST_P(RealLevel, StartsWithTheOnScreenKeysAsSaved) {
    // Saved before entering, so the level finds the choice as it starts.
    h.setSaveString("SaveGame.sav", "preferencias", "touch", "false");
    entraNivel();
    if (IsSkipped()) return;
    EXPECT_EQ(w().virtualKeys().size(), 1u);
    ASSERT_EQ(w().count<oClock>(), 1);
    ASSERT_EQ(w().count<oPause>(), 1);
    EXPECT_EQ(w().count<oPortaoFechado>(), 1);
    EXPECT_EQ(w().count<oFinal>(), 1);
    EXPECT_EQ(h.g().moveCaixa, 1);   // no goal is covered at the start
}

// Range leaves out its end, so this runs levels 1 to 100.
INSTANTIATE_TEST_SUITE_P(AllLevels, RealLevel, ::testing::Range(1, 101),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
} // namespace quabrix
