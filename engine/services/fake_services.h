#pragma once
// Test doubles of the outside services: each records every call, in order, for tests to read.
#include "engine/services/services.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace eng {

class FakeGameServices : public GameServices {
public:
    enum class Kind { SignIn, PostScore, PostAchievement, ShowLeaderboards, ShowAchievements };
    struct Call {
        Kind kind;
        std::string id;      // board or achievement; empty for the others
        double value = 0;    // score or percent
        bool operator==(const Call&) const = default;
    };

    bool isAvailable = true;
    bool isSignedIn = true;
    // A sign-in that succeeds at once; off, a sign-in only records the call.
    bool signInSucceeds = false;
    std::vector<Call> calls;

    bool available() const override { return isAvailable; }
    bool signedIn() const override { return isSignedIn; }
    void signIn() override;
    void postScore(const std::string& board, std::int64_t score) override;
    void postAchievement(const std::string& achievement, double percent) override;
    void showLeaderboards() override;
    void showAchievements() override;

    // The calls as lines, such as "postScore rankingGeral 120000", "postAchievement
    // conquistaFase3 100", "signIn", "showLeaderboards": easy to compare as a whole.
    std::vector<std::string> log() const;
    std::vector<Call> posts() const;   // scores and achievements only
    void clear() { calls.clear(); }
};

class FakeAnalytics : public Analytics {
public:
    struct Event {
        std::string category, action, label;
        double value = 0;
        bool afterStart = false;   // whether start had been called when it was sent
        bool operator==(const Event&) const = default;
    };
    std::vector<std::string> starts;   // property identifiers, one per start
    std::vector<Event> events;

    void start(const std::string& propertyId) override { starts.push_back(propertyId); }
    void sendEvent(const std::string& category, const std::string& action,
                   const std::string& label, double value) override {
        events.push_back({category, action, label, value, !starts.empty()});
    }
    std::vector<std::string> actions() const;
};

class FakeBrowser : public Browser {
public:
    std::vector<std::string> urls;   // every address asked for, refused ones too
    // Accepts what the real browser would open: a safe https address once blanks are encoded.
    bool open(const std::string& url) override;
};

class FakeDialog : public Dialog {
public:
    std::deque<bool> answers;        // given out in order; then defaultAnswer
    bool defaultAnswer = false;
    std::vector<std::string> questions;
    bool askYesNo(const std::string& question) override;
};

class FakeSystemInfo : public SystemInfo {
public:
    explicit FakeSystemInfo(OsType os = OsType::Linux) : os(os) {}
    OsType os;
    OsType osType() const override { return os; }
};

} // namespace eng
