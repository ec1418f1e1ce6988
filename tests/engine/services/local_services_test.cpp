/*
 * Checks the game services and analytics that keep their records in local files, each test in a
 * temporary folder of its own. The game services tests post scores and achievements, then often
 * build a second instance on the same storage to see what a restart would find. Language and clock
 * reach the services through callbacks, so a test can change them in the middle of a run, and the
 * lists the services show are captured as text. The analytics tests read the written file back
 * line by line.
 */
#include "engine/services/local_services.h"
#include "engine/services/settings.h"
#include "engine/storage/ini_file.h"
#include "tests/engine/storage/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>

namespace eng {
namespace {

using test::TempFolder;
using Order = LocalGameServices::Order;

// Seconds since 1970 in UTC: 20574 and a half days, which is 2026-05-01T12:00:00Z.
constexpr std::int64_t kMay1st2026Noon = 1777636800;
// One second before 2024-03-01 in UTC, so a slip in the leap year rule or in rounding would change
// the date.
constexpr std::int64_t kLeapDayLastSecond = 1709251199;

// The callbacks capture the fixture and read its fields when called, so assigning language or
// clock also affects services that already exist. folder must stay declared before storage, which
// is built from its path.
class LocalGameServicesTest : public ::testing::Test {
protected:
    LocalGameServicesTest() : storage(folder.path()) {
        storage.setWarningSink([this](const std::string& m) { warnings.push_back(m); });
    }
    // Each call gives a new instance on the same storage, which stands for the next start of the
    // program.
    std::unique_ptr<LocalGameServices> make() {
        return std::make_unique<LocalGameServices>(
            storage, [this] { return language; },
            [this](const std::string& title, const std::string& text) {
                shown.push_back(title + "|" + text);
            },
            [this] { return clock; });
    }
    TempFolder folder;
    Storage storage;
    TextLanguage language = TextLanguage::English;
    std::int64_t clock = kMay1st2026Noon;
    std::vector<std::string> shown;
    std::vector<std::string> warnings;
};

TEST_F(LocalGameServicesTest, BoardsKeepTheBestScoreByTheirOrder) {
    struct Case {
        const char* name;
        std::optional<Order> order;   // none: never described
        std::vector<std::int64_t> posts;
        std::int64_t best;
    };
    // With HigherIsBetter, 3000 leaves the 5000 in place and 7000 replaces it. A board that was
    // never described treats its scores as times, so 9000, 8000, 8500 ends at 8000. A score of 0
    // is a real result and beats 100, not a sign of an empty board.
    const Case cases[] = {
        {"lower keeps the fastest", Order::LowerIsBetter, {5000, 3000, 4000}, 3000},
        {"higher keeps the most", Order::HigherIsBetter, {5000, 3000, 7000}, 7000},
        {"undescribed boards hold times", std::nullopt, {9000, 8000, 8500}, 8000},
        {"an equal score changes nothing", Order::LowerIsBetter, {100, 100}, 100},
        {"zero counts", Order::LowerIsBetter, {100, 0}, 0},
    };
    for (const Case& c : cases) {
        // The cases share one file, and the case name doubles as the board id, so names must stay
        // unique or one case would inherit another's best.
        auto services = make();
        if (c.order) services->describeBoard(c.name, c.name, c.name, *c.order);
        for (std::int64_t s : c.posts) services->postScore(c.name, s);
        EXPECT_EQ(services->bestScore(c.name), c.best) << c.name;
    }
    // An unknown board gives no value, which keeps it distinct from a best of 0.
    EXPECT_EQ(make()->bestScore("never posted"), std::nullopt);
}

TEST_F(LocalGameServicesTest, RecordsPersistAcrossInstances) {
    {
        auto services = make();
        services->postScore("qx-board-total", 120000);
        services->postAchievement("qx-level-3", 100);
        services->postAchievement("qx-half-hour", 40);
    }
    // The exact set also shows that saving leaves no temporary file behind.
    EXPECT_EQ(folder.names(), (std::set<std::string>{"services.json"}));
    EXPECT_TRUE(nlohmann::json::accept(folder.get("services.json")));

    // An hour later the earned date must still read 12:00, so it has to come from the file and not
    // from the current clock.
    clock += 3600;
    auto services = make();
    EXPECT_EQ(services->bestScore("qx-board-total"), 120000);
    services->postScore("qx-board-total", 130000);           // slower: the best stays
    // The first instance is still alive here, so a new one can see the record only if it is stored
    // at the post and not on destruction.
    EXPECT_EQ(make()->bestScore("qx-board-total"), 120000);
    services->postScore("qx-board-total", 110000);
    EXPECT_EQ(make()->bestScore("qx-board-total"), 110000);
    EXPECT_EQ(services->achievementEarned("qx-level-3"), "2026-05-01T12:00:00Z");
    EXPECT_EQ(services->achievementProgress("qx-half-hour"), 40);
    EXPECT_EQ(services->achievementEarned("qx-half-hour"), std::nullopt);
}

TEST_F(LocalGameServicesTest, AchievementsKeepTheirFirstDateAndHighestProgress) {
    auto services = make();
    services->postAchievement("a", 50);
    // A lower value never takes progress back: it stays at 50.
    services->postAchievement("a", 30);
    EXPECT_EQ(services->achievementProgress("a"), 50);
    EXPECT_EQ(services->achievementEarned("a"), std::nullopt);
    // The post that reaches 100 happens on the leap day and the later ones in 2026, so the date
    // shows which post was recorded as the earning one.
    clock = kLeapDayLastSecond;
    services->postAchievement("a", 100);
    clock = kMay1st2026Noon;
    services->postAchievement("a", 100);
    services->postAchievement("a", 20);
    services->postAchievement("a", 250);                      // clamped, still earned once
    EXPECT_EQ(services->achievementProgress("a"), 100);
    EXPECT_EQ(services->achievementEarned("a"), "2024-02-29T23:59:59Z");
    EXPECT_EQ(make()->achievementEarned("a"), "2024-02-29T23:59:59Z");

    // Not-a-number, negative and zero progress all leave the achievement at 0.
    services->postAchievement("b", std::nan(""));
    services->postAchievement("b", -5);
    services->postAchievement("b", 0);
    EXPECT_EQ(services->achievementProgress("b"), 0);
    // The achievement has no description, so it would be listed under its id. The leading newline
    // ties the search to the start of a line.
    EXPECT_EQ(services->achievementsText().find("\nb:"), std::string::npos)
        << "nothing was earned, nothing to list";
}

// Loading alone must not touch a damaged file. The first post puts the original bytes under the
// .damaged name and writes a new file; the second post must not overwrite that copy with the new
// file.
TEST_F(LocalGameServicesTest, DamagedFileStartsEmptyAndIsKeptAside) {
    struct Case {
        const char* name;
        std::string bytes;
        // Holds 5 where only a neighbouring entry is bad: the readable board is kept, yet the file
        // still counts as damaged and is set aside.
        std::optional<std::int64_t> survivingBest;   // of board "kept"
    };
    // The garbage case gives its length because the text holds a zero byte, at which a plain C
    // string would end.
    const Case cases[] = {
        {"garbage", std::string("\x89PNG\0\xff{{{", 10), std::nullopt},
        {"cut short", R"({"boards":{"kept":{"best":5)", std::nullopt},
        {"not an object", "[1,2,3]", std::nullopt},
        {"a board of the wrong shape",
         R"({"boards":{"kept":{"best":5,"date":""},"bad":{"best":"fast"}},"achievements":{}})",
         5},
        {"an achievement of the wrong shape",
         R"({"boards":{"kept":{"best":5}},"achievements":{"x":{"progress":"all"}}})", 5},
        {"boards not an object", R"({"boards":[],"achievements":{}})", std::nullopt},
    };
    for (const Case& c : cases) {
        // Clears the .damaged copy left by the previous case, so each case starts with its own
        // file alone.
        for (const auto& n : folder.names()) std::filesystem::remove(folder / n);
        folder.put("services.json", c.bytes);
        {
            auto services = make();
            EXPECT_EQ(services->bestScore("kept"), c.survivingBest) << c.name;
        }
        EXPECT_EQ(folder.get("services.json"), c.bytes) << c.name << ": untouched until a post";
        {
            auto services = make();
            services->postScore("new", 10);
            services->postScore("new", 5);
        }
        EXPECT_EQ(folder.get("services.json.damaged"), c.bytes) << c.name;
        EXPECT_EQ(folder.names(), (std::set<std::string>{"services.json", "services.json.damaged"}))
            << c.name;
        // A fresh instance shows that the surviving board was carried over into the new file
        // together with the new posts.
        auto services = make();
        EXPECT_EQ(services->bestScore("new"), 5) << c.name;
        EXPECT_EQ(services->bestScore("kept"), c.survivingBest) << c.name;
    }
}

TEST_F(LocalGameServicesTest, UnwritableFolderKeepsRecordsForTheRun) {
    // A plain file stands where a parent folder is needed, so the folder for the saves cannot be
    // created.
    folder.put("blocker", "");
    Storage blocked(folder / "blocker" / "saves");
    blocked.setWarningSink([this](const std::string& m) { warnings.push_back(m); });
    LocalGameServices first(blocked, {}, {});
    first.postScore("b", 10);
    first.postAchievement("a", 100);
    EXPECT_EQ(first.bestScore("b"), 10);
    // The second instance shares only the Storage with the first, so the unsaved records must be
    // held there and not in the services object.
    LocalGameServices second(blocked, {}, {});
    EXPECT_EQ(second.bestScore("b"), 10);
    // No clock was passed in, so only the presence of a date can be checked, not its value.
    EXPECT_TRUE(second.achievementEarned("a").has_value());
    // Two posts fail to reach the disk, but the warning comes once.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(LocalGameServicesTest, ListsNameBoardsFromSettingsInEitherLanguage) {
    const Settings settings = Settings::parse(
        "rankingTotal = qx-total\nrankingTotal.en = Total play time\n"
        "rankingTotal.pt = Tempo total\nrankingWorld = qx-world\n",
        "test");
    auto services = make();
    // rankingWorld has an id but no names, so it is listed by its id. rankingAbsent is not in the
    // settings at all and is left out of the list.
    services->describeFromSettings(settings, {"rankingTotal", "rankingWorld", "rankingAbsent"},
                                   {});
    // 3723004 ms is 3600000 + 120000 + 3000 + 4, shown as 1:02:03.004.
    services->postScore("qx-total", 3723004);
    // Never described, so it follows the described boards and appears under its id.
    services->postScore("qx-stray", 59999);
    services->showLeaderboards();
    language = TextLanguage::Portuguese;
    services->showLeaderboards();
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Leaderboards|Local player\n\n"
                         "Total play time: 1:02:03.004\n"
                         "qx-world: no time yet\n"
                         "qx-stray: 0:00:59.999",
                         "Placares|Jogador local\n\n"
                         "Tempo total: 1:02:03.004\n"
                         "qx-world: ainda sem tempo\n"
                         "qx-stray: 0:00:59.999",
                     }));
}

TEST_F(LocalGameServicesTest, AchievementListShowsEarnedProgressAndLocked) {
    auto services = make();
    // The literal is split after \xAD because a hex escape takes in every hex digit that follows,
    // and both d and a are hex digits.
    services->describeAchievement("qx-level-3", "Level 3 completed", "Fase 3 conclu\xC3\xAD" "da");
    services->describeAchievement("qx-half-hour", "Half an hour of play", "Meia hora de jogo");
    services->describeAchievement("qx-final", "Every level completed", "Todas as fases");
    services->postAchievement("qx-level-3", 100);
    // Shown as 99%, cut and not rounded, so an achievement that is not yet earned does not read as
    // 100%.
    services->postAchievement("qx-half-hour", 99.9);
    services->showAchievements();
    language = TextLanguage::Portuguese;
    services->showAchievements();
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Achievements|Local player\n1 of 3 earned\n\n"
                         "Level 3 completed: earned on 2026-05-01\n"
                         "Half an hour of play: 99%\n"
                         "Every level completed: locked",
                         "Conquistas|Jogador local\n1 de 3 obtidas\n\n"
                         "Fase 3 conclu\xC3\xAD" "da: obtida em 2026-05-01\n"
                         "Meia hora de jogo: 99%\n"
                         "Todas as fases: bloqueada",
                     }));
}

TEST(PlayTime, IsWrittenAsHoursMinutesSecondsAndMilliseconds) {
    // Hours are neither padded nor wrapped into days: 360000000 ms gives 100 hours. A negative
    // time has one sign in front of the whole text. INT64_MIN needs its own case because its
    // magnitude does not fit in a signed 64-bit integer, so simply negating it would overflow.
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, "0:00:00.000"},         {999, "0:00:00.999"},       {59999, "0:00:59.999"},
        {60000, "0:01:00.000"},     {3723004, "1:02:03.004"},   {360000000, "100:00:00.000"},
        {-1500, "-0:00:01.500"},    {INT64_MIN, "-2562047788015:12:55.808"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(formatPlayTime(ms), text) << ms;
}

class LocalAnalyticsTest : public ::testing::Test {
protected:
    // getline adds no empty entry for a final newline, so the result has one element per written
    // line.
    std::vector<std::string> lines(const std::string& name) {
        std::vector<std::string> out;
        std::istringstream in(folder.get(name));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    TempFolder folder;
    Storage storage{folder.path()};
};

TEST_F(LocalAnalyticsTest, WritesOneLinePerEventOnlyAfterStart) {
    LocalAnalytics analytics(storage);
    // An event sent before start is dropped, not held back: the file does not exist yet, and the
    // event is missing from the lines compared below.
    analytics.sendEvent("ui_action", "button_press_early", "extended", 1);
    EXPECT_FALSE(storage.fileExists("analytics.jsonl"));
    analytics.start("QX-1");
    analytics.sendEvent("ui_action", "button_press_undo", "extended", 1);
    analytics.sendEvent("ui_action", "button_press_undo", "extended", 3);
    // The quote and the line break must be escaped to keep the event on one line. The byte \xff is
    // not valid UTF-8 and becomes the replacement character U+FFFD, bytes EF BF BD.
    analytics.sendEvent("ui", "quote \" and\nbreak", "bad \xff utf-8", 2.5);
    // JSON has no not-a-number value, so null is written.
    analytics.sendEvent("ui", "odd", "", std::nan(""));
    EXPECT_EQ(lines("analytics.jsonl"),
              (std::vector<std::string>{
                  R"({"property":"QX-1","category":"ui_action","action":"button_press_undo","label":"extended","value":1})",
                  R"({"property":"QX-1","category":"ui_action","action":"button_press_undo","label":"extended","value":3})",
                  R"({"property":"QX-1","category":"ui","action":"quote \" and\nbreak","label":"bad )"
                  "\xEF\xBF\xBD"
                  R"( utf-8","value":2.5})",
                  R"({"property":"QX-1","category":"ui","action":"odd","label":"","value":null})",
              }));
}

TEST_F(LocalAnalyticsTest, FileIsCappedByRotation) {
    // A line here takes about 100 bytes, so nine fit under the cap of 1000 and 200 events force
    // many rotations.
    LocalAnalytics analytics(storage, "analytics.jsonl", 1000);
    analytics.start("QX-1");
    for (int i = 0; i < 200; ++i) {
        analytics.sendEvent("ui_action", "button_press_pause", "extended", i);
        // Checked after each event, so the rotation has to come before the write that would pass
        // the cap.
        ASSERT_LE(std::filesystem::file_size(folder / "analytics.jsonl"), 1000u) << i;
    }
    // However many rotations there were, one older file is kept.
    EXPECT_EQ(folder.names(), (std::set<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));
    const auto newest = lines("analytics.jsonl");
    ASSERT_FALSE(newest.empty());
    EXPECT_EQ(nlohmann::json::parse(newest.back())["value"], 199);
    // Each line must parse by itself, which shows that rotation does not cut an event in two.
    for (const auto& line : lines("analytics.jsonl.1"))
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

} // namespace
} // namespace eng
