// Completing a level: the progress stored and the level achievements posted.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bare_world.h"
#include "game/records/records.h"

namespace quabrix {
namespace {

using testing::BareWorld;

// Runs the completion rule directly in a bare world, without walking a player to an exit. Each
// case stores some level values, enters a level, calls scr_passou_fase once, then compares the
// saved values and the whole service log. The level becomes 2, its successor becomes at least 1,
// and achievements are posted in order.
struct ProgressCase {
    const char* name;
    int level;
    std::map<int, double> before;            // "Level" + N values already stored
    std::map<int, double> after;             // values expected afterwards (-1: absent)
    std::vector<std::string> posted;
};

class ProgressRule : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressRule, StoresCompletionOpensNextAndPostsItsRow) {
    const ProgressCase& c = GetParam();
    BareWorld h;
    // Levels not listed stay absent from the save, which is how the first case stands for a fresh
    // one.
    for (auto [n, v] : c.before) h.setLevel(n, v);
    h.enterLevel(c.level);
    scr_passou_fase(h.world());
    for (auto [n, v] : c.after) EXPECT_EQ(h.level(n), v) << "Level" << n;
    EXPECT_EQ(h.services().log(), c.posted);
}

// A successor already at 2 must stay at 2: writing 1 there would take a completed level back to
// open. The achievement, by contrast, is posted again on each repeat.
INSTANTIATE_TEST_SUITE_P(
    Levels, ProgressRule,
    ::testing::Values(
        ProgressCase{"FirstLevelOnFreshSave", 1, {}, {{1, 2}, {2, 1}, {3, -1}}, {}},
        ProgressCase{"RepeatKeepsCompletedSuccessor", 5, {{5, 2}, {6, 2}}, {{5, 2}, {6, 2}}, {}},
        ProgressCase{"RepeatKeepsOpenSuccessor", 5, {{5, 2}, {6, 1}}, {{5, 2}, {6, 1}}, {}},
        ProgressCase{"LevelWithAchievement", 3, {{3, 1}}, {{3, 2}, {4, 1}},
                     {"postAchievement conquistaFase3 100"}},
        ProgressCase{"AchievementPostedAgainOnRepeat", 3, {{3, 2}, {4, 2}}, {{3, 2}, {4, 2}},
                     {"postAchievement conquistaFase3 100"}},
        ProgressCase{"LastLevelOpensTheUnusedNextKeyAndPostsTwoInOrder", 100, {{100, 1}},
                     {{100, 2}, {101, 1}},
                     {"postAchievement conquistaFase100 100", "postAchievement conquistaFinal 100"}},
        ProgressCase{"LevelWithoutRow", 4, {{4, 1}}, {{4, 2}, {5, 1}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressRule, ProviderUnavailableStillStoresProgress) {
    BareWorld h;
    // The provider's state affects the posts alone; level 10 is still stored as completed and
    // level 11 opened.
    h.services().isAvailable = false;
    h.enterLevel(10);
    scr_passou_fase(h.world());
    EXPECT_EQ(h.level(10), 2);
    EXPECT_EQ(h.level(11), 1);
    EXPECT_TRUE(h.services().calls.empty());
}

TEST(ProgressRule, OutsideTheLevelsNothingChanges) {
    BareWorld h;
    // Level n is scene n + 16, so scene 4 comes before the first level. Not even an empty save may
    // be created from there.
    h.enterScene(4);
    scr_passou_fase(h.world());
    EXPECT_FALSE(h.storage().fileExists("SaveGame.sav"));
    EXPECT_TRUE(h.services().calls.empty());
}

} // namespace
} // namespace quabrix
