/*
 * Turns "key = value" text into a lookup table and reports bad input by throwing SettingsError.
 * load reads the file under a size limit and hands its text to parse, which checks each line and
 * stores it through set. The getters read the same map, and the address checks pass its values to
 * isSafeHttpsUrl. Line numbers are recorded by parse alone, so a key added later through set has
 * none.
 */
#include "engine/services/settings.h"

#include "engine/services/services.h"
#include "engine/storage/regular_file.h"

#include <string_view>

namespace eng {

namespace {

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// An empty key passes here, so parse tests for that first and gives it a message of its own.
bool validKey(std::string_view key) {
    for (const char c : key) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

} // namespace

Settings Settings::load(const std::filesystem::path& file) {
    const RegularFileText read = readRegularFile(file, kMaxBytes);
    if (!read.ok()) throw SettingsError(file.string() + ": " + read.problem());
    return parse(read.text, file.string());
}

Settings Settings::parse(const std::string& text, const std::string& sourceName) {
    Settings out;
    out.source_ = sourceName;
    std::map<std::string, int>& lineOf = out.lines_;
    std::string_view rest = text;
    int number = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        // With no line break left, end is npos and substr takes all that remains, so the last line
        // needs no terminator.
        const std::string_view raw = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        ++number;
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const auto fail = [&](const std::string& message) {
            throw SettingsError(sourceName + ":" + std::to_string(number) + ": " + message);
        };
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) fail("expected \"key = value\"");
        const std::string key(trim(line.substr(0, eq)));
        if (key.empty()) fail("the key before '=' is empty");
        if (!validKey(key)) fail("the key \"" + key + "\" may hold only letters, digits, '.', '_' and '-'");
        if (const auto seen = lineOf.find(key); seen != lineOf.end())
            fail("\"" + key + "\" was already given on line " + std::to_string(seen->second));
        lineOf[key] = number;
        out.set(key, std::string(trim(line.substr(eq + 1))));
    }
    return out;
}

bool Settings::has(const std::string& key) const { return values_.count(key) != 0; }

// The reference points into values_, so a later set of the same key changes what the caller sees
// through it.
const std::string& Settings::get(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) throw SettingsError(source_ + ": missing setting \"" + key + "\"");
    return it->second;
}

std::string Settings::getOr(const std::string& key, const std::string& def) const {
    const auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

const std::string& Settings::getHttpsUrl(const std::string& key) const {
    const std::string& value = get(key);
    if (!isSafeHttpsUrl(value))
        throw SettingsError(source_ + ": \"" + key + "\" is not an https address: " + value);
    return value;
}

void Settings::requireHttpsUrls(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) {
        const auto it = values_.find(key);
        if (it == values_.end() || isSafeHttpsUrl(it->second)) continue;
        const auto line = lines_.find(key);
        // The line part is left out for a key that came from set and so has no entry in lines_.
        throw SettingsError(source_ + (line == lines_.end() ? "" : ":" + std::to_string(line->second)) +
                            ": \"" + key + "\" is not an https address: " + it->second);
    }
}

void Settings::set(const std::string& key, const std::string& value) {
    // A key enters order_ only the first time, so overwriting a value keeps its place and keys()
    // holds no duplicates.
    if (values_.count(key) == 0) order_.push_back(key);
    values_[key] = value;
}

} // namespace eng
