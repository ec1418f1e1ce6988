/*
 * Reads a whole plain file into a string under a size bound, and tests whether a folder accepts
 * new files. On POSIX systems readRegularFile opens first, then checks type and size on the
 * descriptor it holds, then reads in blocks; elsewhere std::filesystem checks the path before a
 * stream reads it. Outcomes come back as a status with a reason, which problem() turns into words
 * that fit after a file name. Nothing is kept between calls.
 */
#include "engine/storage/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define QUABRIX_POSIX_FILES 1
#endif

namespace eng {

namespace fs = std::filesystem;

namespace {

const char* kindOf(unsigned mode) {
#ifdef QUABRIX_POSIX_FILES
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe, not a file";
    if (S_ISLNK(mode)) return "is a link, which is not followed here";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
#endif
    (void)mode;
    return "is not a plain file";
}

// Builds a result whose text is empty, so bytes already read before an error or an exceeded bound
// are dropped, not handed out as half a file.
RegularFileText failure(RegularFileText::Status status, std::string why) {
    RegularFileText out;
    out.status = status;
    out.why = std::move(why);
    return out;
}

} // namespace

std::string RegularFileText::problem() const {
    switch (status) {
    // The reasons for NotRegular and TooLarge are whole phrases already and pass through
    // unchanged; an Unreadable reason is bare system text and gets wrapped, as in "cannot be read
    // (Permission denied)".
    case Read: return {};
    case Missing: return "cannot be read";
    case Unreadable: return "cannot be read (" + why + ")";
    case NotRegular:
    case TooLarge: break;
    }
    return why;
}

// A unit is used just when it divides the count exactly, so the bound shown is never rounded:
// 65536 gives "64 KiB", while 1536 leaves a remainder of 512 and stays "1536 bytes". Zero gives "0
// bytes".
std::string byteCount(std::uintmax_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

RegularFileText readRegularFile(const fs::path& path, std::uintmax_t maxBytes, Links links) {
    const std::string tooLarge = "is larger than " + byteCount(maxBytes);
#ifdef QUABRIX_POSIX_FILES
    // Non-blocking: opening a pipe with no writer would otherwise wait for ever.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == Links::Refuse) flags |= O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        // Saved at once, because the lstat below may overwrite errno and the last return still
        // needs the reason open gave.
        const int err = errno;
        if (err == ENOENT) return failure(RegularFileText::Missing, "does not exist");
        struct stat st {};
        // ELOOP is what O_NOFOLLOW gives for a link, and ENXIO is what Linux gives for a socket.
        // lstat looks at the entry itself, so kindOf can name it.
        if ((err == ELOOP || err == ENXIO) && ::lstat(path.c_str(), &st) == 0)
            return failure(RegularFileText::NotRegular, kindOf(st.st_mode));
        return failure(RegularFileText::Unreadable, std::strerror(err));
    }
    // Closes the descriptor on every return below, the failures included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asked of the open descriptor, not the path, so type and size belong to the very file that is
    // read even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return failure(RegularFileText::Unreadable, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return failure(RegularFileText::NotRegular, kindOf(st.st_mode));
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return failure(RegularFileText::TooLarge, tooLarge);
    RegularFileText out;
    // The size has passed the bound by now, so the reservation cannot exceed maxBytes.
    out.text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failure(RegularFileText::Unreadable, std::strerror(errno));
        }
        if (n == 0) break;
        // The file may grow while we read it.
        if (out.text.size() + static_cast<std::size_t>(n) > maxBytes)
            return failure(RegularFileText::TooLarge, tooLarge);
        out.text.append(buffer, static_cast<std::size_t>(n));
    }
    out.status = RegularFileText::Read;
    return out;
#else
    std::error_code ec;
    // symlink_status describes the link itself, which is no regular file, so Links::Refuse ends in
    // NotRegular below.
    const auto status = links == Links::Refuse ? fs::symlink_status(path, ec) : fs::status(path, ec);
    if (!fs::exists(status)) return failure(RegularFileText::Missing, "does not exist");
    if (!fs::is_regular_file(status)) return failure(RegularFileText::NotRegular, "is not a plain file");
    if (fs::file_size(path, ec) > maxBytes) return failure(RegularFileText::TooLarge, tooLarge);
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure(RegularFileText::Unreadable, "cannot be read");
    RegularFileText out;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last block is usually short and puts the stream in a failed state, yet gcount still
        // tells how much arrived: 70000 bytes come as 65536 and then 4464.
        const auto got = static_cast<std::size_t>(in.gcount());
        if (out.text.size() + got > maxBytes) return failure(RegularFileText::TooLarge, tooLarge);
        out.text.append(buffer, got);
    }
    out.status = RegularFileText::Read;
    return out;
#endif
}

std::string probeWritableFolder(const fs::path& folder) {
    const fs::path probe = folder / ".quabrix-write-test";
#ifdef QUABRIX_POSIX_FILES
    // A probe left by a killed run, or a link someone put there, is removed, never written
    // through: unlink takes the link itself.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // O_EXCL makes open fail if anything has the name, so the probe is a new file. On the
        // first EEXIST the leftover is unlinked and the loop tries once more.
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int err = errno;
            if (err == EEXIST && attempt == 0 && ::unlink(probe.c_str()) == 0) continue;
            return std::strerror(err);
        }
        const bool written = ::write(fd, "ok", 2) == 2;
        const int err = errno;
        ::close(fd);
        ::unlink(probe.c_str());
        return written ? std::string() : std::string(std::strerror(err));
    }
    return "cannot write in it";
#else
    std::error_code ec;
    fs::remove(probe, ec);
    {
        std::ofstream out(probe);
        if (!(out << "ok") || !out.flush()) return "cannot write in it";
    }
    fs::remove(probe, ec);
    return {};
#endif
}

} // namespace eng
