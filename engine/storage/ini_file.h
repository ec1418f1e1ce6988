#pragma once
// INI storage in the save folder. Files are opened and closed around each group of reads
// and writes; closing a changed file replaces it atomically.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace eng {

class IniFile;

// The folder where saves and service files live. Keeps a file in memory when it cannot be
// written, so nothing the game holds is lost silently.
class Storage {
public:
    explicit Storage(std::filesystem::path folder);
    ~Storage();
    const std::filesystem::path& folder() const;
    bool fileExists(const std::string& name) const;
    bool deleteFile(const std::string& name);
    // Opens (or starts) an INI file by plain name; names with folders or ".." are refused
    // and read as an empty file that is never written.
    IniFile open(const std::string& name);
    // Writes text to a file atomically; false (and a warning) if the folder refuses it.
    bool writeText(const std::string& name, const std::string& text);
    std::string readText(const std::string& name) const;   // empty when absent
    bool writable() const;
private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    friend class IniFile;
};

class IniFile {
public:
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;
    ~IniFile();                                   // closes if still open
    double readReal(const std::string& section, const std::string& key, double def) const;
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    void writeReal(const std::string& section, const std::string& key, double value);
    void writeString(const std::string& section, const std::string& key, const std::string& value);
    bool keyExists(const std::string& section, const std::string& key) const;
    bool sectionExists(const std::string& section) const;
    void close();                                 // saves when changed
private:
    friend class Storage;
    struct Impl;
    explicit IniFile(std::unique_ptr<Impl>);
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
