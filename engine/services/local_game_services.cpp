/*
 * Keeps leaderboard bests and achievement progress on this machine, in one JSON file held through
 * Storage. The constructor loads the file into two maps; posts change the maps only when they
 * improve on what is there, then save rewrites the whole file. Descriptions live apart from the
 * results and supply names, listing order and, for boards, which direction is better. The show
 * methods build text from both and hand it to the presenter.
 */
#include "engine/services/local_services.h"

#include "engine/services/settings.h"
#include "engine/storage/ini_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace eng {

using Json = nlohmann::json;

namespace {

// UTC, as the final Z says. Flooring to the day keeps the time of day positive even before the
// epoch: -1 gives 23:59:59 on the day before it.
std::string isoDate(std::int64_t secondsSinceEpoch) {
    using namespace std::chrono;
    const sys_seconds t{seconds{secondsSinceEpoch}};
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss hms{t - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return text;
}

std::int64_t systemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

std::string formatPlayTime(std::int64_t milliseconds) {
    // Written as hours:minutes:seconds.milliseconds with hours unpadded: 3725004 gives 1:02:05.004
    // and -1500 gives -0:00:01.500.
    const bool negative = milliseconds < 0;
    // Unsigned arithmetic: the most negative score has no positive twin.
    std::uint64_t ms = negative ? 0 - static_cast<std::uint64_t>(milliseconds)
                                : static_cast<std::uint64_t>(milliseconds);
    char text[48];
    std::snprintf(text, sizeof text, "%s%llu:%02u:%02u.%03u", negative ? "-" : "",
                  static_cast<unsigned long long>(ms / 3600000),
                  static_cast<unsigned>(ms / 60000 % 60), static_cast<unsigned>(ms / 1000 % 60),
                  static_cast<unsigned>(ms % 1000));
    return text;
}

LocalGameServices::LocalGameServices(Storage& storage, LanguageGetter language,
                                     Presenter presenter, Clock clock, std::string fileName)
    : storage_(storage), language_(std::move(language)), presenter_(std::move(presenter)),
      clock_(clock ? std::move(clock) : Clock(systemSeconds)), fileName_(std::move(fileName)) {
    // Runs before any board is described, which works because loading accepts every identifier and
    // never looks at descriptions.
    load();
}

// Repeats are not merged: for an id described twice, the lookups for name and order both stop at
// the first.
void LocalGameServices::describeBoard(const std::string& id, const std::string& nameEn,
                                      const std::string& namePt, Order order) {
    boardList_.push_back({id, nameEn, namePt, order});
}

void LocalGameServices::describeAchievement(const std::string& id, const std::string& nameEn,
                                            const std::string& namePt) {
    // The order only fills the shared struct; achievements always keep their highest progress.
    achievementList_.push_back({id, nameEn, namePt, Order::HigherIsBetter});
}

void LocalGameServices::describeFromSettings(const Settings& settings,
                                             const std::vector<std::string>& boardRoles,
                                             const std::vector<std::string>& achievementRoles) {
    // A role is a settings key whose value is the identifier, with its names under the same key
    // plus .en and .pt. Roles without a setting are skipped, and a missing name falls back to the
    // identifier.
    for (const std::string& role : boardRoles) {
        if (!settings.has(role)) continue;
        const std::string& id = settings.get(role);
        describeBoard(id, settings.getOr(role + ".en", id), settings.getOr(role + ".pt", id));
    }
    for (const std::string& role : achievementRoles) {
        if (!settings.has(role)) continue;
        const std::string& id = settings.get(role);
        describeAchievement(id, settings.getOr(role + ".en", id), settings.getOr(role + ".pt", id));
    }
}

void LocalGameServices::load() {
    const std::string text = storage_.readText(fileName_);
    // No text means a fresh start, not damage, so the first save writes without making a copy.
    if (text.empty()) return;
    // With exceptions turned off, bad JSON gives a discarded value, which fails the object test
    // below like any other wrong root.
    const Json root = Json::parse(text, nullptr, false);
    if (!root.is_object()) {
        damaged_ = true;
        return;
    }
    // Entries that do not have the shape we write are dropped; the copy keeps them.
    const auto boards = root.find("boards");
    if (boards != root.end() && boards->is_object()) {
        for (const auto& [id, entry] : boards->items()) {
            // An entry that is not an object is treated as one without "best", so a single test
            // rejects both.
            const auto best = entry.is_object() ? entry.find("best") : entry.end();
            if (best == entry.end() || !best->is_number_integer()) { damaged_ = true; continue; }
            Board& b = boards_[id];
            b.best = best->get<std::int64_t>();
            // The date is optional: when missing or not text it stays empty and the score still
            // counts, without marking the file damaged.
            const auto date = entry.find("date");
            if (date != entry.end() && date->is_string()) b.date = date->get<std::string>();
        }
    } else if (boards != root.end()) {
        damaged_ = true;
    }
    const auto achievements = root.find("achievements");
    if (achievements != root.end() && achievements->is_object()) {
        for (const auto& [id, entry] : achievements->items()) {
            const auto progress = entry.is_object() ? entry.find("progress") : entry.end();
            if (progress == entry.end() || !progress->is_number() ||
                !std::isfinite(progress->get<double>())) {
                damaged_ = true;
                continue;
            }
            Achievement& a = achievements_[id];
            // Out-of-range progress is pulled in, not dropped: 150 loads as 100.
            a.progress = std::clamp(progress->get<double>(), 0.0, 100.0);
            const auto earned = entry.find("earned");
            if (earned != entry.end() && earned->is_string()) a.earned = earned->get<std::string>();
        }
    } else if (achievements != root.end()) {
        damaged_ = true;
    }
}

void LocalGameServices::save() {
    // Until the damaged file is copied aside it is left alone; what we hold stays in memory.
    if (damaged_) {
        // If the copy fails, nothing is written and the flag stays set, so the next save tries
        // again.
        if (!storage_.keepDamagedCopy(fileName_)) return;
        damaged_ = false;
    }
    Json root = {{"boards", Json::object()}, {"achievements", Json::object()}};
    for (const auto& [id, b] : boards_) root["boards"][id] = {{"best", b.best}, {"date", b.date}};
    for (const auto& [id, a] : achievements_) {
        Json entry = {{"progress", a.progress}};
        // Left out until earned, and load reads a missing field as not earned yet.
        if (!a.earned.empty()) entry["earned"] = a.earned;
        root["achievements"][id] = entry;
    }
    // An identifier with invalid UTF-8 gets replacement characters; the default handler would
    // throw.
    storage_.writeText(fileName_, root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

std::string LocalGameServices::now() const { return isoDate(clock_()); }

LocalGameServices::Order LocalGameServices::orderOf(const std::string& board) const {
    for (const Described& d : boardList_)
        if (d.id == board) return d.order;
    // A board nobody described counts as a time, where less is better.
    return Order::LowerIsBetter;
}

void LocalGameServices::postScore(const std::string& board, std::int64_t score) {
    const auto it = boards_.find(board);
    if (it != boards_.end()) {
        // A tie is not better, so the date of the first time it was reached stays. With a best of
        // 90000 on a lower-is-better board, 90000 is ignored and 89999 replaces it.
        const bool better = orderOf(board) == Order::LowerIsBetter ? score < it->second.best
                                                                     : score > it->second.best;
        if (!better) return;
    }
    boards_[board] = {score, now()};
    save();
}

void LocalGameServices::postAchievement(const std::string& achievement, double percent) {
    // Must come before the clamp, which lets NaN through, and before the map lookup, which would
    // create an entry.
    if (!std::isfinite(percent)) return;
    percent = std::clamp(percent, 0.0, 100.0);
    Achievement& a = achievements_[achievement];
    // Already earned and no higher: the date is kept and the file is not rewritten.
    if (percent <= a.progress && !a.earned.empty()) return;
    // Progress never goes down: after 40, a post of 30 stops here. A post of 100 passes even when
    // 100 is already stored, so an entry loaded without its date still gets one.
    if (percent <= a.progress && percent < 100.0) {
        // The lookup above creates an entry for an unknown achievement; a post of 0 must not leave
        // it behind, or it would appear in the list.
        if (a.progress == 0.0) achievements_.erase(achievement);   // nothing to keep
        return;
    }
    a.progress = percent;
    // Dated once, on first reaching 100; later posts do not move the date.
    if (a.progress >= 100.0 && a.earned.empty()) a.earned = now();
    save();
}

std::optional<std::int64_t> LocalGameServices::bestScore(const std::string& board) const {
    const auto it = boards_.find(board);
    // No value means never posted, which a real score of 0 must not be confused with.
    if (it == boards_.end()) return std::nullopt;
    return it->second.best;
}

double LocalGameServices::achievementProgress(const std::string& achievement) const {
    const auto it = achievements_.find(achievement);
    return it == achievements_.end() ? 0.0 : it->second.progress;
}

std::optional<std::string> LocalGameServices::achievementEarned(const std::string& achievement) const {
    const auto it = achievements_.find(achievement);
    // Being earned rests on the stored date, not on progress being 100.
    if (it == achievements_.end() || it->second.earned.empty()) return std::nullopt;
    return it->second.earned;
}

bool LocalGameServices::english() const {
    // Asked afresh each time, so a language change shows in the next text. Without a getter the
    // answer is English.
    return !language_ || language_() != TextLanguage::Portuguese;
}

const std::string& LocalGameServices::nameOf(const std::vector<Described>& list,
                                             const std::string& id) const {
    for (const Described& d : list)
        if (d.id == id) return english() ? d.nameEn : d.namePt;
    // Returns a reference to the caller's own string when nothing matches, so `id` must outlive
    // the result.
    return id;
}

namespace {

// Described identifiers first, in their order, then whatever else was posted.
template <typename Map, typename List>
std::vector<std::string> listed(const List& described, const Map& posted) {
    std::vector<std::string> ids;
    // The search keeps an identifier described twice from being listed twice.
    for (const auto& d : described)
        if (std::find(ids.begin(), ids.end(), d.id) == ids.end()) ids.push_back(d.id);
    for (const auto& [id, entry] : posted)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

} // namespace

std::string LocalGameServices::leaderboardsText() const {
    const bool en = english();
    std::string text = en ? "Local player\n" : "Jogador local\n";
    // Described boards appear even with no score, and posted ones nobody described appear under
    // their bare identifier.
    for (const std::string& id : listed(boardList_, boards_)) {
        text += "\n" + nameOf(boardList_, id) + ": ";
        const auto it = boards_.find(id);
        if (it == boards_.end()) text += en ? "no time yet" : "ainda sem tempo";
        else text += formatPlayTime(it->second.best);
    }
    return text;
}

std::string LocalGameServices::achievementsText() const {
    const bool en = english();
    const std::vector<std::string> ids = listed(achievementList_, achievements_);
    std::size_t earned = 0;
    // Collected separately because the heading that goes above these lines needs the final count
    // of earned ones.
    std::string lines;
    for (const std::string& id : ids) {
        lines += "\n" + nameOf(achievementList_, id) + ": ";
        const auto it = achievements_.find(id);
        if (it != achievements_.end() && !it->second.earned.empty()) {
            ++earned;
            // The first ten characters of the stored time are its date; the time of day is cut
            // off.
            lines += (en ? "earned on " : "obtida em ") + it->second.earned.substr(0, 10);
        } else if (it != achievements_.end() && it->second.progress > 0) {
            // Rounded down, so 99.9 shows as 99% and does not look complete.
            lines += std::to_string(static_cast<int>(std::floor(it->second.progress))) + "%";
        } else {
            lines += en ? "locked" : "bloqueada";
        }
    }
    // The total counts every listed identifier, including posted ones without a description.
    return std::string(en ? "Local player" : "Jogador local") + "\n" + std::to_string(earned) +
           (en ? " of " : " de ") + std::to_string(ids.size()) + (en ? " earned\n" : " obtidas\n") +
           lines;
}

void LocalGameServices::showLeaderboards() {
    // Title and body are built on each call, and without a presenter the request does nothing.
    if (presenter_) presenter_(english() ? "Leaderboards" : "Placares", leaderboardsText());
}

void LocalGameServices::showAchievements() {
    if (presenter_) presenter_(english() ? "Achievements" : "Conquistas", achievementsText());
}

} // namespace eng
