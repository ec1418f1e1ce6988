#pragma once
// INI storage in the save folder. Files are opened and closed around each group of reads
// and writes; closing a changed file replaces it atomically.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

class IniFile;
class StorageState;

// The folder where saves and service files live. Keeps a file in memory when it cannot be
// written, so nothing the game holds is lost silently. Only plain files of the folder are
// read and replaced: a file that is there but cannot be read (no permission, a link, a
// pipe) is left as it is for the whole run, with one warning, and its changes stay in
// memory; one too large to read is copied aside before it is replaced. An unchanged file
// is not read again. Temporary files of killed runs are removed when a Storage starts.
// Files opened from a Storage may outlive it: they share its state.
class Storage {
public:
    using WarningSink = std::function<void(const std::string& message)>;

    explicit Storage(std::filesystem::path folder);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    const std::filesystem::path& folder() const;
    bool fileExists(const std::string& name) const;
    // True when no file of that name is left afterwards; forgets the in-memory copy too.
    bool deleteFile(const std::string& name);
    // Opens (or starts) an INI file by plain name; names with folders or ".." are refused
    // and read as an empty file that is never written.
    IniFile open(const std::string& name);
    // Starts the file empty; its close replaces the old file in one step, even when
    // nothing was written.
    IniFile openFresh(const std::string& name);
    // Writes text to a file atomically; false (and a warning) if the folder refuses it.
    bool writeText(const std::string& name, const std::string& text);
    std::string readText(const std::string& name) const;   // empty when absent
    // Adds one line (a line break is added) for logs. With rotateAt > 0, a file that would
    // grow past that many bytes is first moved to NAME.1, replacing an older NAME.1.
    bool appendLine(const std::string& name, const std::string& line,
                    std::uintmax_t rotateAt = 0);
    // Copies a file aside as NAME.damaged (or NAME.damaged.2 ... when taken) before it is
    // replaced by something that holds less. True when the copy is safely written.
    bool keepDamagedCopy(const std::string& name);
    // False after a write the folder refused, until a later write succeeds.
    bool writable() const;
    // Warnings go to stderr unless a sink is given (tests read them this way).
    void setWarningSink(WarningSink sink);

    // Plain file names only: no folders, no "..", no control characters, not hidden.
    static bool isPlainName(const std::string& name);

    struct Impl;
private:
    std::unique_ptr<Impl> impl_;
    friend class IniFile;
    friend class StorageBatch;
};

// Makes several groups of changes one write per file: while a batch lives, every file the
// storage would replace is held (and read back as held); when the batch ends each is
// written once, `first` before any other. Batches may nest; the outermost one writes.
class StorageBatch {
public:
    StorageBatch(Storage& storage, const std::string& first);
    ~StorageBatch();
    StorageBatch(const StorageBatch&) = delete;
    StorageBatch& operator=(const StorageBatch&) = delete;

private:
    std::shared_ptr<StorageState> state_;
};

// Section and key names are case-sensitive. Reads and writes after close do nothing.
class IniFile {
public:
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;
    ~IniFile();                                   // closes if still open
    // A key holding anything but a finite number (text, empty, inf, nan) reads as def.
    double readReal(const std::string& section, const std::string& key, double def) const;
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // Written in the shortest form that reads back as the same value ("2", "0.1", "1e+300").
    // A value that is not finite is refused with a warning.
    void writeReal(const std::string& section, const std::string& key, double value);
    // Line breaks and other control characters become blanks; blanks at either end are
    // not kept, as the file format trims them.
    void writeString(const std::string& section, const std::string& key, const std::string& value);
    bool keyExists(const std::string& section, const std::string& key) const;
    bool sectionExists(const std::string& section) const;
    bool isOpen() const;
    void close();                                 // saves when changed
private:
    friend class Storage;
    struct Impl;
    explicit IniFile(std::unique_ptr<Impl>);
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
