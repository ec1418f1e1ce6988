#include "engine/storage/storage_impl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define QUABRIX_POSIX_FILES 1
#endif

namespace eng {

namespace fs = std::filesystem;

namespace {

FileContent readWhole(const fs::path& path) {
    FileContent out;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return out;
    std::ifstream in(path, std::ios::binary);
    if (!in) return out;
    out.exists = true;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        const auto got = static_cast<std::size_t>(in.gcount());
        const std::size_t room = StorageState::kMaxFileBytes - out.text.size();
        if (got > room) {
            out.text.append(buffer, room);
            out.truncated = true;
            break;
        }
        out.text.append(buffer, got);
    }
    return out;
}

#ifdef QUABRIX_POSIX_FILES
bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);   // best effort: the rename is already done
        ::close(fd);
    }
}
#endif

} // namespace

StorageState::StorageState(fs::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);   // a refusal is reported on the first write
    writable_ = fs::is_directory(folder_, ec);
}

void StorageState::warn(const std::string& message) const {
    if (sink_) sink_(message);
    else std::cerr << "warning: " << message << '\n';
}

void StorageState::refused(const std::string& what, const std::string& why) {
    writable_ = false;
    if (warnedUnwritable_) return;
    warnedUnwritable_ = true;
    warn("the save folder " + folder_.string() + " refused " + what + " (" + why +
         "); changes are kept for this run only");
}

FileContent StorageState::load(const std::string& name) const {
    if (auto it = memory_.find(name); it != memory_.end()) return {it->second, true, false};
    return readWhole(pathOf(name));
}

bool StorageState::exists(const std::string& name) const {
    if (memory_.count(name) != 0) return true;
    std::error_code ec;
    return fs::is_regular_file(pathOf(name), ec);
}

bool StorageState::remove(const std::string& name) {
    memory_.erase(name);
    const fs::path path = pathOf(name);
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return true;
    if (fs::is_directory(status)) return false;   // never a folder by a file's name
    fs::remove(path, ec);
    return !fs::exists(fs::symlink_status(path, ec));
}

bool StorageState::writeAtomically(const fs::path& target, const std::string& text,
                                   std::string& why) {
    const fs::path temp = target.parent_path() /
        ("." + target.filename().string() + ".tmp." + std::to_string(++tempCounter_));
#ifdef QUABRIX_POSIX_FILES
    // The process id keeps two runs sharing a folder from writing the same temporary file.
    const std::string tempName = temp.string() + "." + std::to_string(::getpid());
    const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!written) why = std::strerror(errno);
    if (::close(fd) != 0 && written) why = std::strerror(errno);
    if (!written || !why.empty()) {
        ::unlink(tempName.c_str());
        return false;
    }
    if (::rename(tempName.c_str(), target.c_str()) != 0) {
        why = std::strerror(errno);
        ::unlink(tempName.c_str());
        return false;
    }
    syncFolder(target.parent_path());
    return true;
#else
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            why = "cannot write a temporary file";
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        why = ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
#endif
}

bool StorageState::store(const std::string& name, const std::string& text) {
    std::string why;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (writeAtomically(pathOf(name), text, why)) {
        memory_.erase(name);
        writable_ = true;
        return true;
    }
    memory_[name] = text;
    refused("to save " + name, why);
    return false;
}

bool StorageState::append(const std::string& name, const std::string& line,
                          std::uintmax_t rotateAt) {
    std::string text = line;
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    text += '\n';

    if (auto it = memory_.find(name); it != memory_.end()) {
        if (rotateAt > 0 && it->second.size() + text.size() > rotateAt) it->second.clear();
        it->second += text;
        return false;
    }

    const fs::path path = pathOf(name);
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const std::uintmax_t size = fs::is_regular_file(path, ec) ? fs::file_size(path, ec) : 0;
    if (rotateAt > 0 && size > 0 && size + text.size() > rotateAt) {
        fs::rename(path, pathOf(name + ".1"), ec);
        if (ec) fs::remove(path, ec);   // a log may lose old lines, never grow without end
    }
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (out) {
            writable_ = true;
            return true;
        }
    }
    FileContent old = readWhole(path);
    if (rotateAt > 0 && old.text.size() + text.size() > rotateAt) old.text.clear();
    memory_[name] = old.text + text;
    refused("to add to " + name, "cannot write");
    return false;
}

bool StorageState::keepDamagedCopy(const std::string& name) {
    std::string copy = name + ".damaged";
    for (int n = 2; n <= 9 && exists(copy); ++n) copy = name + ".damaged." + std::to_string(n);
    std::string why;
    bool kept = false;
    if (auto it = memory_.find(name); it != memory_.end()) {
        kept = writeAtomically(pathOf(copy), it->second, why);
    } else {
        // Copied byte for byte: the file may be larger than we ever read.
        const fs::path temp = pathOf("." + copy + ".tmp");
        std::error_code ec;
        kept = fs::copy_file(pathOf(name), temp, fs::copy_options::overwrite_existing, ec);
        if (kept) fs::rename(temp, pathOf(copy), ec);
        if (ec) {
            why = ec.message();
            fs::remove(temp, ec);
            kept = false;
        }
    }
    if (!kept) {
        refused("a copy of the damaged " + name, why);
        return false;
    }
    warn(name + " in " + folder_.string() + " is damaged; what could not be read is kept in " +
         copy);
    return true;
}

// ---------------------------------------------------------------------------------------

Storage::Storage(fs::path folder) : impl_(std::make_unique<Impl>()) {
    impl_->state = std::make_shared<StorageState>(std::move(folder));
}

Storage::~Storage() = default;

const fs::path& Storage::folder() const { return impl_->state->folder(); }

bool Storage::isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    if (name.find("..") != std::string::npos) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool Storage::fileExists(const std::string& name) const {
    return isPlainName(name) && impl_->state->exists(name);
}

bool Storage::deleteFile(const std::string& name) {
    return isPlainName(name) && impl_->state->remove(name);
}

bool Storage::writeText(const std::string& name, const std::string& text) {
    if (!isPlainName(name)) {
        impl_->state->warn("refused to write a file named \"" + name + "\"");
        return false;
    }
    return impl_->state->store(name, text);
}

std::string Storage::readText(const std::string& name) const {
    if (!isPlainName(name)) return {};
    return impl_->state->load(name).text;
}

bool Storage::appendLine(const std::string& name, const std::string& line,
                         std::uintmax_t rotateAt) {
    if (!isPlainName(name)) {
        impl_->state->warn("refused to write a file named \"" + name + "\"");
        return false;
    }
    return impl_->state->append(name, line, rotateAt);
}

bool Storage::keepDamagedCopy(const std::string& name) {
    if (!isPlainName(name)) return false;
    if (!impl_->state->exists(name)) return true;
    return impl_->state->keepDamagedCopy(name);
}

bool Storage::writable() const { return impl_->state->writable(); }

void Storage::setWarningSink(WarningSink sink) { impl_->state->setWarningSink(std::move(sink)); }

} // namespace eng
