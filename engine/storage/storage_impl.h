#pragma once
// Shared state of a Storage and the files opened from it; private to the storage library.
#include "engine/storage/ini_file.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

struct FileContent {
    std::shared_ptr<const std::string> text = std::make_shared<const std::string>();
    bool exists = false;
    bool tooLarge = false;     // larger than we are willing to read: nothing of it was read
    std::uint64_t version = 0; // the same while the file is unchanged on disk; 0: not known
};

struct ParsedIni;

// What the INI reader made of one version of a file, so an unchanged file is not parsed again.
struct IniMemo {
    std::uint64_t version = 0;
    std::shared_ptr<const std::string> clean;
    bool damaged = false;
    std::shared_ptr<ParsedIni> parsed;   // made on the first open of this version
};

class StorageState {
public:
    explicit StorageState(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    bool writable() const { return writable_; }
    void setWarningSink(Storage::WarningSink sink) { sink_ = std::move(sink); }

    FileContent load(const std::string& name);
    bool exists(const std::string& name) const;
    bool remove(const std::string& name);
    // Atomic replace on disk; when the folder refuses, the text is kept in memory instead.
    // Inside a batch the text is held until the batch ends.
    bool store(const std::string& name, const std::string& text);
    // For a file whose disk copy must stay as it is: later reads in this run see the text.
    void keepInMemory(const std::string& name, const std::string& text) { memory_[name] = text; }
    bool append(const std::string& name, const std::string& line, std::uintmax_t rotateAt);
    bool keepDamagedCopy(const std::string& name);

    void beginBatch(const std::string& first);
    void endBatch();

    void warn(const std::string& message) const;

    std::map<std::string, IniMemo> iniMemo;

    // A file of the folder larger than this is not read: it is kept aside like a damaged one.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
    // A file larger than this is not copied aside either, so it is never replaced.
    static constexpr std::uintmax_t kMaxCopyBytes = 64u << 20;

private:
    struct Cached {
        std::uintmax_t device = 0, inode = 0, size = 0;
        std::int64_t modified = 0, changed = 0;   // nanoseconds
        std::shared_ptr<const std::string> text;
        std::uint64_t version = 0;
    };

    std::filesystem::path pathOf(const std::string& name) const { return folder_ / name; }
    void refused(const std::string& what, const std::string& why);
    void unreadable(const std::string& name, const std::string& problem);
    std::string whatStandsAt(const std::string& name) const;
    bool writeAtomically(const std::filesystem::path& target, const std::string& text,
                         std::string& why);
    bool storeNow(const std::string& name, const std::string& text);
    void removeStaleTemporaries();

    std::filesystem::path folder_;
    std::map<std::string, std::string> memory_;    // files the folder would not take
    std::map<std::string, std::string> pending_;   // held by a batch
    std::vector<std::string> pendingOrder_;
    std::string batchFirst_;
    int batchDepth_ = 0;
    std::set<std::string> unreadable_;   // there but not readable: never replaced this run
    std::set<std::string> oversized_;    // too large to read: copied aside before replaced
    std::map<std::string, Cached> cache_;
    bool writable_ = true;
    bool warnedUnwritable_ = false;
    unsigned tempCounter_ = 0;
    std::uint64_t nextVersion_ = 0;
    Storage::WarningSink sink_;
};

struct Storage::Impl {
    std::shared_ptr<StorageState> state;
};

} // namespace eng
