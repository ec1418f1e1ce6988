#pragma once
// Settings of the build: addresses and the identifiers outside services assigned to the
// game, kept in a text file of "key = value" lines rather than in code.
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

// The message names the file and, for a damaged line, its number: "FILE:LINE: message".
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Settings {
public:
    Settings() = default;

    // Lines are "key = value"; blank lines and lines starting with '#' are skipped. Keys hold
    // letters, digits, '.', '_' and '-'; the value is the rest of the line, trimmed.
    // Throws SettingsError for an unreadable file, a line without '=', an empty or odd key
    // and a key given twice.
    static Settings load(const std::filesystem::path& file);
    static constexpr std::uintmax_t kMaxBytes = 1u << 20;
    static Settings parse(const std::string& text, const std::string& sourceName);

    bool has(const std::string& key) const;
    // Throws SettingsError naming the file when the key is missing.
    const std::string& get(const std::string& key) const;
    std::string getOr(const std::string& key, const std::string& def) const;
    // get() that also requires an address isSafeHttpsUrl accepts.
    const std::string& getHttpsUrl(const std::string& key) const;
    // Each of these keys that is given must hold an address isSafeHttpsUrl accepts; throws
    // SettingsError naming the file and line of the first that does not.
    void requireHttpsUrls(const std::vector<std::string>& keys) const;
    // Keys in the order of the file.
    const std::vector<std::string>& keys() const { return order_; }
    const std::string& source() const { return source_; }

    void set(const std::string& key, const std::string& value);

private:
    std::string source_ = "settings";
    std::map<std::string, std::string> values_;
    std::map<std::string, int> lines_;   // where each key was given, when read from text
    std::vector<std::string> order_;
};

} // namespace eng
