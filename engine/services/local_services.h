#pragma once
// Outside services kept on this machine, so the game is whole without any network:
// boards and achievements in "services.json", analytics events in "analytics.jsonl",
// both in the save folder.
#include "engine/services/services.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Settings;
class Storage;

enum class TextLanguage { English, Portuguese };

class LocalGameServices : public GameServices {
public:
    using Presenter = std::function<void(const std::string& title, const std::string& text)>;
    using LanguageGetter = std::function<TextLanguage()>;
    using Clock = std::function<std::int64_t()>;   // seconds since 1970-01-01 UTC
    enum class Order { LowerIsBetter, HigherIsBetter };

    // The storage must outlive the provider. Without a clock the system clock is used.
    LocalGameServices(Storage& storage, LanguageGetter language, Presenter presenter,
                      Clock clock = {}, std::string fileName = "services.json");

    // Names and order for the lists; boards and achievements never described are listed
    // after the described ones by identifier. Scores of every board are play times in ms.
    void describeBoard(const std::string& id, const std::string& nameEn,
                       const std::string& namePt, Order order = Order::LowerIsBetter);
    void describeAchievement(const std::string& id, const std::string& nameEn,
                             const std::string& namePt);
    // Each role key of the settings holds an identifier; ROLE.en and ROLE.pt its names,
    // the identifier standing in for a missing name. Roles absent from the settings are skipped.
    void describeFromSettings(const Settings& settings, const std::vector<std::string>& boardRoles,
                              const std::vector<std::string>& achievementRoles);

    bool available() const override { return true; }
    bool signedIn() const override { return true; }
    void signIn() override {}
    void postScore(const std::string& board, std::int64_t score) override;
    void postAchievement(const std::string& achievement, double percent) override;
    void showLeaderboards() override;
    void showAchievements() override;

    std::optional<std::int64_t> bestScore(const std::string& board) const;
    double achievementProgress(const std::string& achievement) const;   // 0 when never posted
    // The UTC date and time ("2026-05-01T12:00:00Z") the achievement first reached 100.
    std::optional<std::string> achievementEarned(const std::string& achievement) const;

    std::string leaderboardsText() const;
    std::string achievementsText() const;

private:
    struct Board { std::int64_t best = 0; std::string date; };
    struct Achievement { double progress = 0; std::string earned; };
    struct Described { std::string id, nameEn, namePt; Order order = Order::LowerIsBetter; };

    void load();
    void save();
    std::string now() const;
    bool english() const;
    const std::string& nameOf(const std::vector<Described>& list, const std::string& id) const;
    Order orderOf(const std::string& board) const;

    Storage& storage_;
    LanguageGetter language_;
    Presenter presenter_;
    Clock clock_;
    std::string fileName_;
    bool damaged_ = false;   // the file held something we could not read: copy it first
    std::map<std::string, Board> boards_;
    std::map<std::string, Achievement> achievements_;
    std::vector<Described> boardList_, achievementList_;
};

// Events go to one JSON line each, only once started, as a remote service would take them.
class LocalAnalytics : public Analytics {
public:
    // The storage must outlive the sink. The file moves to NAME.1 before it passes rotateAt.
    explicit LocalAnalytics(Storage& storage, std::string fileName = "analytics.jsonl",
                            std::uintmax_t rotateAt = 1u << 20);
    void start(const std::string& propertyId) override;
    void sendEvent(const std::string& category, const std::string& action,
                   const std::string& label, double value) override;
    bool started() const { return started_; }

private:
    Storage& storage_;
    std::string fileName_;
    std::uintmax_t rotateAt_;
    bool started_ = false;
    std::string property_;
};

// "1:02:03.004" for 3723004 ms.
std::string formatPlayTime(std::int64_t milliseconds);

} // namespace eng
