/*
 * Backs the test doubles with plain public containers: calls are appended there, and answers come
 * from fields a test sets beforehand. Game service calls share one list, so their order across
 * kinds survives. log and posts are computed from that list on each call, so clearing it empties
 * both.
 */
#include "engine/services/fake_services.h"

#include <sstream>

namespace eng {

namespace {

std::string number(double value) {
    std::ostringstream out;
    // With the default six digits 1234567 would print as 1.23457e+06; seventeen also keep any two
    // different doubles apart.
    out.precision(17);
    out << value;
    return out.str();
}

} // namespace

void FakeGameServices::signIn() {
    calls.push_back({Kind::SignIn, "", 0});
    // A sign-in that does not succeed leaves the flag as it was; it does not sign the player out.
    if (signInSucceeds) isSignedIn = true;
}

void FakeGameServices::postScore(const std::string& board, std::int64_t score) {
    // The shared double field holds whole scores exactly up to 2^53.
    calls.push_back({Kind::PostScore, board, static_cast<double>(score)});
}

void FakeGameServices::postAchievement(const std::string& achievement, double percent) {
    calls.push_back({Kind::PostAchievement, achievement, percent});
}

void FakeGameServices::showLeaderboards() { calls.push_back({Kind::ShowLeaderboards, "", 0}); }
void FakeGameServices::showAchievements() { calls.push_back({Kind::ShowAchievements, "", 0}); }

std::vector<std::string> FakeGameServices::log() const {
    std::vector<std::string> out;
    for (const Call& c : calls) {
        switch (c.kind) {
        case Kind::SignIn: out.push_back("signIn"); break;
        case Kind::PostScore: out.push_back("postScore " + c.id + " " + number(c.value)); break;
        case Kind::PostAchievement:
            out.push_back("postAchievement " + c.id + " " + number(c.value));
            break;
        case Kind::ShowLeaderboards: out.push_back("showLeaderboards"); break;
        case Kind::ShowAchievements: out.push_back("showAchievements"); break;
        }
    }
    return out;
}

std::vector<FakeGameServices::Call> FakeGameServices::posts() const {
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.kind == Kind::PostScore || c.kind == Kind::PostAchievement) out.push_back(c);
    return out;
}

std::vector<std::string> FakeAnalytics::actions() const {
    std::vector<std::string> out;
    for (const Event& e : events) out.push_back(e.action);
    return out;
}

bool FakeBrowser::open(const std::string& url) {
    // Recorded as given, before blanks are encoded and before the verdict, so refused addresses
    // can be checked too.
    urls.push_back(url);
    return isSafeHttpsUrl(encodeBlanks(url));
}

bool FakeDialog::askYesNo(const std::string& question) {
    questions.push_back(question);
    // Scripted answers are used up from the front: with {true, false} queued, the third question
    // gets defaultAnswer.
    if (answers.empty()) return defaultAnswer;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace eng
