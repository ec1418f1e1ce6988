#pragma once
// Shared state of a Storage and the files opened from it; private to the storage library.
#include "engine/storage/ini_file.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace eng {

struct FileContent {
    std::string text;
    bool exists = false;
    bool truncated = false;   // longer than we are willing to read; the rest is ignored
};

class StorageState {
public:
    explicit StorageState(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    bool writable() const { return writable_; }
    void setWarningSink(Storage::WarningSink sink) { sink_ = std::move(sink); }

    FileContent load(const std::string& name) const;
    bool exists(const std::string& name) const;
    bool remove(const std::string& name);
    // Atomic replace on disk; when the folder refuses, the text is kept in memory instead.
    bool store(const std::string& name, const std::string& text);
    // For a file whose disk copy must stay as it is: later reads in this run see the text.
    void keepInMemory(const std::string& name, const std::string& text) { memory_[name] = text; }
    bool append(const std::string& name, const std::string& line, std::uintmax_t rotateAt);
    bool keepDamagedCopy(const std::string& name);

    void warn(const std::string& message) const;

    // Files larger than this are read only up to here.
    static constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

private:
    std::filesystem::path pathOf(const std::string& name) const { return folder_ / name; }
    void refused(const std::string& what, const std::string& why);
    bool writeAtomically(const std::filesystem::path& target, const std::string& text,
                         std::string& why);

    std::filesystem::path folder_;
    std::map<std::string, std::string> memory_;   // files the folder would not take
    bool writable_ = true;
    bool warnedUnwritable_ = false;
    unsigned tempCounter_ = 0;
    Storage::WarningSink sink_;
};

struct Storage::Impl {
    std::shared_ptr<StorageState> state;
};

} // namespace eng
