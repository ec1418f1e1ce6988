// The time leaderboards and play-time achievements posted at a level's completion.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bare_world.h"
#include "game/records/records.h"

namespace quabrix {
namespace {

using testing::BareWorld;

// Calls the two posting routines directly, with the times given in seconds, and compares what
// reaches the services in milliseconds. The total-time routine posts its board and then the
// play-time achievements reached. The world routine posts the sum of a world's twenty level times
// once its last level is completed, and the overall board once level 100 is. Level values and
// times are stored beforehand, since the world sums are read from the save.
struct TotalCase {
    std::int64_t seconds;
    std::vector<std::string> posted;
};

class TotalTimePosts : public ::testing::TestWithParam<TotalCase> {};

TEST_P(TotalTimePosts, BoardThenEveryThresholdReached) {
    BareWorld h;
    h.enterLevel(1);
    scr_posta_tempo_total(h.world(), GetParam().seconds);
    EXPECT_EQ(h.services().log(), GetParam().posted);
}

// The cases stand on both sides of the limits: 1799 earns nothing and 1800 the half hour, while
// 7199 is still a second short of two hours. At 18000 the three achievements come in rising order.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, TotalTimePosts,
    ::testing::Values(
        TotalCase{1799, {"postScore rankingTempoTotal 1799000"}},
        TotalCase{1800, {"postScore rankingTempoTotal 1800000", "postAchievement conquistaMeiaHora 100"}},
        TotalCase{7199, {"postScore rankingTempoTotal 7199000", "postAchievement conquistaMeiaHora 100"}},
        TotalCase{18000,
                  {"postScore rankingTempoTotal 18000000", "postAchievement conquistaMeiaHora 100",
                   "postAchievement conquistaDuasHoras 100", "postAchievement conquistaCincoHoras 100"}}));

TEST(TotalTimePosts, ScoresPastThirtyTwoBitsStayExact) {
    BareWorld h;
    h.enterLevel(1);
    // The largest signed 32-bit number is 2147483647, so the product with 1000 has to be formed in
    // 64 bits. A double holds the result exactly.
    const std::int64_t seconds = 3'000'000;   // over 800 hours: 3e9 ms does not fit in 32 bits
    scr_posta_tempo_total(h.world(), seconds);
    ASSERT_FALSE(h.services().posts().empty());
    EXPECT_EQ(h.services().posts()[0].value, 3'000'000'000.0);
}

TEST(TotalTimePosts, NothingWhileProviderUnavailable) {
    BareWorld h;
    h.services().isAvailable = false;
    h.enterLevel(1);
    scr_posta_tempo_total(h.world(), 20000);
    scr_posta_tempo_mundo(h.world(), 20000);
    EXPECT_TRUE(h.services().calls.empty());
}

// Stores a time for every level of world 2 (21..40): level n took n seconds.
void storeWorldTwoTimes(BareWorld& h) {
    for (int n = 21; n <= 40; ++n) h.setLevelTime(n, n);
}
// The sum of the numbers 21 to 40: ten pairs of 61.
constexpr std::int64_t kWorldTwoSum = (21 + 40) * 20 / 2;   // 610 s

TEST(WorldBoards, WaitForTheWorldsLastLevel) {
    BareWorld h;
    storeWorldTwoTimes(h);
    // 1 means open but not completed, so the board has to wait even though twenty times are
    // already stored.
    h.setLevel(40, 1);
    h.enterLevel(27);
    scr_posta_tempo_mundo(h.world(), 5000);
    EXPECT_TRUE(h.services().calls.empty());
}

TEST(WorldBoards, SumOfTheTwentyLevelTimesOnceTheLastIsCompleted) {
    BareWorld h;
    storeWorldTwoTimes(h);
    h.setLevel(40, 2);
    h.setLevelTime(55, 1000);   // another world's time stays out of the sum
    // Level 27 is in the middle of world 2: once level 40 is completed, finishing any level of
    // that world again posts the new sum.
    h.enterLevel(27);
    scr_posta_tempo_mundo(h.world(), 5000);
    EXPECT_EQ(h.services().log(),
              (std::vector<std::string>{"postScore rankingMundo2 " + std::to_string(kWorldTwoSum * 1000)}));
}

TEST(WorldBoards, LevelHundredPostsWorldFiveThenOverall) {
    BareWorld h;
    // Twenty times 10 seconds make 200 seconds, posted as 200000.
    for (int n = 81; n <= 100; ++n) h.setLevelTime(n, 10);
    h.setLevel(100, 2);   // as the completion has just stored it
    h.enterLevel(100);
    // The argument is the player's total and goes to the overall board; the world's sum does not
    // depend on it.
    scr_posta_tempo_mundo(h.world(), 7777);
    EXPECT_EQ(h.services().log(),
              (std::vector<std::string>{"postScore rankingMundo5 200000", "postScore rankingGeral 7777000"}));
}

TEST(WorldBoards, OverallBoardFollowsEveryLaterCompletion) {
    BareWorld h;
    // Level 100 being completed is enough for the overall board, whichever level has just been
    // finished.
    h.setLevel(100, 2);
    h.enterLevel(5);   // world 1 unfinished: Level20 absent
    scr_posta_tempo_mundo(h.world(), 9000);
    EXPECT_EQ(h.services().log(), (std::vector<std::string>{"postScore rankingGeral 9000000"}));
}

} // namespace
} // namespace quabrix
