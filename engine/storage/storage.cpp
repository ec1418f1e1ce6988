/*
 * Saves, loads, deletes and logs to named files in one folder, and carries on in memory when the
 * disk will not take a change. The public Storage calls check the name, then hand over to a shared
 * StorageState. There a read looks in pending_, then memory_, then on disk. A whole-file write
 * waits in pending_ during a batch, else goes through storeNow and writeAtomically, and lands in
 * memory_ if that fails. The marks unreadable_ and oversized_, which load sets, steer later saves,
 * so loading a file first can change what a save does with it.
 */
#include "engine/storage/storage_impl.h"
#include "engine/storage/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#define QUABRIX_POSIX_FILES 1
#endif

namespace eng {

namespace fs = std::filesystem;

namespace {

#ifdef QUABRIX_POSIX_FILES
// Repeats until the whole text is out, since write may take just a part: of 100000 bytes a first
// call may take 65536 and leave 34464. Empty text succeeds without a call. On false, errno still
// holds the reason for the caller.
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

// A rename changes the folder, not the file, so the folder needs its own fsync for the new name to
// survive a power cut.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);   // best effort: the rename is already done
        ::close(fd);
    }
}

// Joins both parts into one number that load can compare: 2 s and 5 ns become 2000000005.
std::int64_t nanoseconds(const struct timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// ".NAME.tmp.N.PID", as writeAtomically names its temporary files; the process id, or 0.
long temporaryOwner(const std::string& entry) {
    if (entry.size() < 2 || entry[0] != '.') return 0;
    const std::size_t lastDot = entry.rfind('.');
    // For ".save.ini.tmp.3.4711" lastDot is 15 and counterDot 13. The four characters before 13
    // are ".tmp", the counter is "3", the id "4711", and the target is the 8 characters from index
    // 1, "save.ini". The test for counterDot < 5 keeps the subtractions below from wrapping round.
    const std::size_t counterDot = lastDot == 0 ? std::string::npos : entry.rfind('.', lastDot - 1);
    if (counterDot == std::string::npos || counterDot < 5) return 0;
    if (entry.compare(counterDot - 4, 4, ".tmp") != 0) return 0;
    // Eighteen digits fit a 64-bit long, so stol cannot overflow there on what passes this test.
    const auto digits = [](const std::string& s) {
        return !s.empty() && s.size() <= 18 &&
               s.find_first_not_of("0123456789") == std::string::npos;
    };
    const std::string counter = entry.substr(counterDot + 1, lastDot - counterDot - 1);
    const std::string pid = entry.substr(lastDot + 1);
    if (!digits(counter) || !digits(pid)) return 0;
    const std::string target = entry.substr(1, counterDot - 5);
    if (!Storage::isPlainName(target)) return 0;
    // No process has a larger id: such a file is nobody's.
    return std::min(std::stol(pid), 0x7fffffffL);
}
#endif

} // namespace

// writable_ says here just that the folder is there; whether it takes files shows at the first
// write, which sets the flag anew.
StorageState::StorageState(fs::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);   // a refusal is reported on the first write
    writable_ = fs::is_directory(folder_, ec);
    if (writable_) removeStaleTemporaries();
}

// Temporary files of runs that were killed while writing; a run that is still going keeps
// its own.
void StorageState::removeStaleTemporaries() {
#ifdef QUABRIX_POSIX_FILES
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        const long pid = temporaryOwner(entry);
        if (pid <= 0) continue;
        // kill with signal 0 sends nothing and merely tests whether the process is there. ESRCH
        // alone means it is gone; another error, such as EPERM, still means a running process.
        // This process's own id skips the test, which would always find it alive.
        if (pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH))
            continue;
        struct stat st {};
        // lstat keeps a folder or device that happens to bear such a name from being unlinked; for
        // a link, the link itself goes.
        if (::lstat(it->path().c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            ::unlink(it->path().c_str());
    }
#endif
}

void StorageState::warn(const std::string& message) const {
    if (sink_) sink_(message);
    else std::cerr << "warning: " << message << '\n';
}

// Marks the folder unwritable on each refusal but warns on the first one alone. A later successful
// write sets writable_ again, yet warnedUnwritable_ stays set, so a second refusal is silent.
void StorageState::refused(const std::string& what, const std::string& why) {
    writable_ = false;
    if (warnedUnwritable_) return;
    warnedUnwritable_ = true;
    warn("the save folder " + folder_.string() + " refused " + what + " (" + why +
         "); changes are kept for this run only");
}

// Said once per file: what is there stays as it is, and this run plays on in memory.
void StorageState::unreadable(const std::string& name, const std::string& problem) {
    // insert reports whether the name was new, which makes the set both the mark that storeNow
    // obeys and the guard against repeated warnings. Once load or remove clears the mark, the same
    // name can warn again.
    if (!unreadable_.insert(name).second) return;
    warn(name + " in " + folder_.string() + " " + problem +
         "; it is left as it is and changes to it are kept for this run only");
}

// What stands at a name that is no plain file, in the words of readRegularFile.
std::string StorageState::whatStandsAt(const std::string& name) const {
    // The bound of 0 means that no content is ever collected. Callers come here after finding
    // something other than a plain file, and readRegularFile tests the type before the size, so
    // the answer names the kind.
    return readRegularFile(pathOf(name), 0, Links::Refuse).problem();
}

// Gives the newest text known for a name. Callers may dereference text in every outcome, since it
// starts as an empty string and not as null; exists and tooLarge tell the outcomes apart. Version
// 0 marks content that must not be taken for a known state of the disk file.
FileContent StorageState::load(const std::string& name) {
    const auto held = [](const std::string& text) {
        FileContent c;
        c.text = std::make_shared<const std::string>(text);
        c.exists = true;
        return c;
    };
    // pending_ comes first because a batch may hold newer text than an earlier failed save left in
    // memory_.
    if (auto it = pending_.find(name); it != pending_.end()) return held(it->second);
    if (auto it = memory_.find(name); it != memory_.end()) return held(it->second);
    const fs::path path = pathOf(name);
#ifdef QUABRIX_POSIX_FILES
    // An unchanged file is not read again: scenes open the save many times.
    struct stat before {};
    if (::lstat(path.c_str(), &before) != 0) {
        // With nothing at the name, the old marks no longer apply, and a later save may create the
        // file afresh.
        cache_.erase(name);
        unreadable_.erase(name);
        oversized_.erase(name);
        return {};
    }
    // Size alone would miss an edit of equal length, so device, inode and both times must match
    // too. A save by writeAtomically brings in another inode; an edit in place moves the times.
    const auto sameAs = [](const Cached& c, const struct stat& st) {
        return S_ISREG(st.st_mode) && c.device == static_cast<std::uintmax_t>(st.st_dev) &&
               c.inode == static_cast<std::uintmax_t>(st.st_ino) &&
               c.size == static_cast<std::uintmax_t>(st.st_size) &&
               c.modified == nanoseconds(st.st_mtim) && c.changed == nanoseconds(st.st_ctim);
    };
    if (auto it = cache_.find(name); it != cache_.end() && sameAs(it->second, before)) {
        FileContent c;
        c.text = it->second.text;
        c.exists = true;
        c.version = it->second.version;
        return c;
    }
#endif
    RegularFileText read = readRegularFile(path, kMaxFileBytes, Links::Refuse);
    cache_.erase(name);
    FileContent out;
    switch (read.status) {
    case RegularFileText::Missing:
        unreadable_.erase(name);
        oversized_.erase(name);
        return out;
    case RegularFileText::TooLarge:
        // Remembered so that storeNow asks for a copy before it replaces the file.
        oversized_.insert(name);
        out.exists = out.tooLarge = true;
        return out;
    case RegularFileText::NotRegular:
    case RegularFileText::Unreadable:
        unreadable(name, read.problem());
        out.exists = true;
        return out;
    case RegularFileText::Read: break;
    }
    unreadable_.erase(name);
    oversized_.erase(name);
    out.exists = true;
    out.text = std::make_shared<const std::string>(std::move(read.text));
#ifdef QUABRIX_POSIX_FILES
    struct stat after {};
    // Cached only if the file looks the same after the read as before it and its size equals the
    // bytes read. If another process wrote in between, the text is still returned, but with
    // version 0, and the next load reads again.
    if (::lstat(path.c_str(), &after) == 0 && sameAs(Cached{static_cast<std::uintmax_t>(before.st_dev),
                                                            static_cast<std::uintmax_t>(before.st_ino),
                                                            out.text->size(), nanoseconds(before.st_mtim),
                                                            nanoseconds(before.st_ctim), nullptr, 0},
                                                     after)) {
        // Counted up before use, so the first version is 1 and 0 stays free for "not known".
        out.version = ++nextVersion_;
        cache_[name] = {static_cast<std::uintmax_t>(after.st_dev), static_cast<std::uintmax_t>(after.st_ino),
                        static_cast<std::uintmax_t>(after.st_size), nanoseconds(after.st_mtim),
                        nanoseconds(after.st_ctim), out.text, out.version};
    }
#endif
    return out;
}

bool StorageState::exists(const std::string& name) const {
    if (pending_.count(name) != 0 || memory_.count(name) != 0) return true;
    // Whatever stands at the name counts, a link or a pipe too, but never a folder.
    std::error_code ec;
    const auto status = fs::symlink_status(pathOf(name), ec);
    return fs::exists(status) && !fs::is_directory(status);
}

// Forgets what is held or marked for the name before touching the disk, so text from memory_ or
// pending_ cannot bring the file back. A name with nothing behind it counts as removed.
bool StorageState::remove(const std::string& name) {
    memory_.erase(name);
    pending_.erase(name);
    cache_.erase(name);
    unreadable_.erase(name);
    oversized_.erase(name);
    const fs::path path = pathOf(name);
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return true;
    if (fs::is_directory(status)) return false;   // never a folder by a file's name
    fs::remove(path, ec);   // a link goes, not what it points to
    // Judged by what is there now and not by the result of fs::remove, so a file that someone else
    // deleted in the meantime is a success too.
    return !fs::exists(fs::symlink_status(path, ec));
}

// Writes a temporary file beside the target, flushes it, then renames it over the target, so a
// reader sees the old text or the new and never a part. The temporary must be in the same folder,
// as rename does not cross file systems. Callers must pass an empty why: on POSIX, text in it
// counts as a failure.
bool StorageState::writeAtomically(const fs::path& target, const std::string& text,
                                   std::string& why) {
    const fs::path temp = target.parent_path() /
        ("." + target.filename().string() + ".tmp." + std::to_string(++tempCounter_));
#ifdef QUABRIX_POSIX_FILES
    // The process id keeps two runs sharing a folder from writing the same temporary file.
    const std::string tempName = temp.string() + "." + std::to_string(::getpid());
    // Made new, never through whatever stands at that name (a link left there is removed).
    int fd = -1;
    // O_EXCL refuses a name that is taken. The first such failure unlinks the leftover and tries
    // again; another error, or a failed unlink, ends the loop with its errno kept for the message
    // below.
    for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
        fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && (errno != EEXIST || ::unlink(tempName.c_str()) != 0)) break;
    }
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on an empty or partial file.
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!written) why = std::strerror(errno);
    // Some file systems report a failed write only at close. An earlier error keeps its own
    // message.
    if (::close(fd) != 0 && written) why = std::strerror(errno);
    if (!written || !why.empty()) {
        ::unlink(tempName.c_str());
        return false;
    }
    // rename replaces a link in the target's place rather than writing where it points.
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
        // The inner block closes the stream before the rename, since Windows does not rename a
        // file that is open this way.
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
    if (batchDepth_ > 0) {
        // A name enters the order at its first store, while the text is that of the last one. True
        // means here that the text is held, not that it is on disk.
        if (pending_.count(name) == 0) pendingOrder_.push_back(name);
        pending_[name] = text;
        return true;
    }
    return storeNow(name, text);
}

// Returns true only when the text reached the disk. On each failure the text goes to memory_,
// where load finds it for the rest of the run.
bool StorageState::storeNow(const std::string& name, const std::string& text) {
    cache_.erase(name);
    std::error_code ec;
    // Only a plain file of the folder is ever replaced: anything else in its place (a link,
    // a pipe, a file we could not read) stays as it is.
    const auto status = fs::symlink_status(pathOf(name), ec);
    // A folder passes this test on purpose of the last condition: the rename cannot put a file
    // over it, and the save then ends in refused() with the system's reason.
    if (unreadable_.count(name) == 0 && fs::exists(status) && !fs::is_regular_file(status) &&
        !fs::is_directory(status))
        unreadable(name, whatStandsAt(name));
    if (unreadable_.count(name) != 0) {
        memory_[name] = text;
        writable_ = false;
        return false;
    }
    // keepDamagedCopy has to succeed before the replacement, and it clears the mark, so the next
    // save does not make another copy.
    if (oversized_.count(name) != 0 && !keepDamagedCopy(name)) {
        memory_[name] = text;
        return false;
    }
    std::string why;
    // Repeated from the constructor because the folder may have been deleted since. An error here
    // needs no handling, as the write below then fails and reports it.
    fs::create_directories(folder_, ec);
    if (writeAtomically(pathOf(name), text, why)) {
        // load prefers memory_ to the disk, so text held from an earlier failure would hide the
        // file just written.
        memory_.erase(name);
        writable_ = true;
        return true;
    }
    memory_[name] = text;
    refused("to save " + name, why);
    return false;
}

void StorageState::beginBatch(const std::string& first) {
    // Batches nest, and the outermost one alone decides which file is written first.
    if (batchDepth_++ == 0) batchFirst_ = first;
}

void StorageState::endBatch() {
    // An inner batch ends without writing, and an end without a begin does nothing.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<std::string> order;
    if (pending_.count(batchFirst_) != 0) order.push_back(batchFirst_);
    // If "b", "a" and "b" were stored and the first file is "a", the order becomes "a", "b".
    // remove() drops a name from pending_ but not from pendingOrder_, hence the count test.
    for (const std::string& name : pendingOrder_)
        if (name != batchFirst_ && pending_.count(name) != 0) order.push_back(name);
    // Emptied before the writes because storeNow may call keepDamagedCopy, which prefers pending
    // text to the disk file and would set the new text aside in place of the old.
    std::map<std::string, std::string> held = std::move(pending_);
    pending_.clear();
    pendingOrder_.clear();
    for (const std::string& name : order) storeNow(name, held[name]);
}

bool StorageState::append(const std::string& name, const std::string& line,
                          std::uintmax_t rotateAt) {
    // Line breaks inside the text turn into spaces, so one call adds exactly one line: "a\nb" is
    // stored as "a b" and a newline.
    std::string text = line;
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    text += '\n';

    // The rotation rule for text in memory, where no old part is kept: with rotateAt 100, 90 bytes
    // held and 20 to add, the 90 are cleared and 20 remain. A rotateAt of 0 lets the text grow.
    const auto keep = [&](std::string& held) {
        if (rotateAt > 0 && held.size() + text.size() > rotateAt) held.clear();
        held += text;
    };
    // Once a log has moved to memory it stays there and the disk is not tried again, until remove
    // or a successful store takes the name out of memory_.
    if (auto it = memory_.find(name); it != memory_.end()) {
        keep(it->second);
        return false;
    }

    const fs::path path = pathOf(name);
    std::error_code ec;
    fs::create_directories(folder_, ec);
#ifdef QUABRIX_POSIX_FILES
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            unreadable(name, whatStandsAt(name));
            keep(memory_[name]);
            return false;
        }
        // With rotateAt 100, a file of 90 bytes and a line of 20 would reach 110, so the file
        // becomes NAME.1, replacing an earlier one, and the line starts a new file. Exactly 100 is
        // allowed. An empty file is not rotated, so a line longer than the limit is still written.
        if (rotateAt > 0 && st.st_size > 0 &&
            static_cast<std::uintmax_t>(st.st_size) + text.size() > rotateAt) {
            // rename moves a link itself, never what it points to.
            if (::rename(path.c_str(), pathOf(name + ".1").c_str()) != 0) ::unlink(path.c_str());
        }
    }
    // Never through a link, never waiting on a pipe; only a plain file takes the line.
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                          0644);
    if (fd >= 0) {
        struct stat opened {};
        // Checked again on the descriptor, because something else may have taken the name since
        // the lstat above.
        const bool plain = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
        const bool written = plain && writeAll(fd, text);
        ::close(fd);
        if (written) {
            writable_ = true;
            return true;
        }
        if (!plain) {
            unreadable(name, whatStandsAt(name));
            keep(memory_[name]);
            return false;
        }
    } else if (errno == ELOOP || errno == ENXIO) {
        // O_NOFOLLOW gives ELOOP for a link, and O_NONBLOCK gives ENXIO for a pipe that nobody
        // reads. Other errors fall through to the general refusal at the end.
        unreadable(name, whatStandsAt(name));
        keep(memory_[name]);
        return false;
    }
#else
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
#endif
    // The log goes on in memory from what the disk already has, so later reads in this run still
    // show the older lines. If the old file cannot be read or is over the limit, it starts empty.
    RegularFileText old = readRegularFile(path, rotateAt > 0 ? rotateAt : kMaxFileBytes, Links::Refuse);
    std::string& held = memory_[name];
    held = old.ok() ? old.text : std::string();
    keep(held);
    refused("to add to " + name, "cannot write");
    return false;
}

bool StorageState::keepDamagedCopy(const std::string& name) {
    std::string copy = name + ".damaged";
    // Tries NAME.damaged, then NAME.damaged.2 up to NAME.damaged.9, and takes the first free one.
    // The ninth is taken without a test, so once the others exist it is the one replaced and the
    // copies stay bounded.
    for (int n = 2; n <= 9 && exists(copy); ++n) copy = name + ".damaged." + std::to_string(n);
    std::string why;
    bool kept = false;
    // Looks for the text in the same order as load, so the copy holds what a reader of this name
    // would have been given.
    if (auto it = pending_.find(name); it != pending_.end()) {
        kept = writeAtomically(pathOf(copy), it->second, why);
    } else if (auto mem = memory_.find(name); mem != memory_.end()) {
        kept = writeAtomically(pathOf(copy), mem->second, why);
    } else {
        // Copied byte for byte: the file may be larger than we ever read.
        RegularFileText old = readRegularFile(pathOf(name), kMaxCopyBytes, Links::Refuse);
        if (old.ok()) kept = writeAtomically(pathOf(copy), old.text, why);
        else why = name + " " + old.why;
    }
    if (!kept) {
        refused("a copy of the damaged " + name, why);
        return false;
    }
    // With the copy on disk, the next store may replace the file without coming here again.
    oversized_.erase(name);
    warn(name + " in " + folder_.string() + " is damaged; what could not be read is kept in " +
         copy);
    return true;
}

// ---------------------------------------------------------------------------------------

Storage::Storage(fs::path folder) : impl_(std::make_unique<Impl>()) {
    impl_->state = std::make_shared<StorageState>(std::move(folder));
}

// Defaulted here, where Impl is a complete type and can be deleted.
Storage::~Storage() = default;

const fs::path& Storage::folder() const { return impl_->state->folder(); }

// Accepts a bare file name that stays inside the folder: no separators, no drive colon, no ".."
// even in the middle. A leading dot is refused, which also keeps callers away from the temporary
// files. Within 200 bytes there is room for ".damaged.9" and the temporary suffix under the usual
// limit of 255.
bool Storage::isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    if (name.find("..") != std::string::npos) return false;
    for (const char c : name) {
        // char may be signed, and a UTF-8 byte such as 0xC3 would then be negative and look like a
        // control character. The cast lets such names through.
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

// False covers both a refused name, where nothing is kept, and a failed save, where the text lives
// on in memory for this run.
bool Storage::writeText(const std::string& name, const std::string& text) {
    if (!isPlainName(name)) {
        impl_->state->warn("refused to write a file named \"" + name + "\"");
        return false;
    }
    return impl_->state->store(name, text);
}

std::string Storage::readText(const std::string& name) const {
    if (!isPlainName(name)) return {};
    // The string is copied out before the temporary FileContent goes away. Missing, oversized and
    // unreadable files all give an empty string here; fileExists can tell the first from the
    // others.
    return *impl_->state->load(name).text;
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
    // With nothing at the name there is nothing to lose, so the caller may go on as if a copy had
    // been made.
    if (!impl_->state->exists(name)) return true;
    return impl_->state->keepDamagedCopy(name);
}

StorageBatch::StorageBatch(Storage& storage, const std::string& first)
    : state_(storage.impl_->state) {
    state_->beginBatch(first);
}

// The held files are written here when the outermost batch ends. A destructor returns nothing, so
// failures show only as warnings and through writable().
StorageBatch::~StorageBatch() { state_->endBatch(); }

bool Storage::writable() const { return impl_->state->writable(); }

void Storage::setWarningSink(WarningSink sink) { impl_->state->setWarningSink(std::move(sink)); }

} // namespace eng
