#pragma once
// Reading a whole file that must be plain data: never a pipe, a device or a folder, never
// waiting on one, and never more than a bound, so a wrong path cannot hang or swamp the game.
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

struct RegularFileText {
    enum Status { Read, Missing, NotRegular, TooLarge, Unreadable } status = Missing;
    std::string text;   // the whole file when Read, else empty
    std::string why;    // for the player when not Read: "is a folder", "Permission denied"
    bool ok() const { return status == Read; }
    // What is wrong, to follow the file's name: "cannot be read", "is a pipe, not a file".
    std::string problem() const;
};

enum class Links { Follow, Refuse };

// With Links::Refuse a symbolic link in the file's place is not followed: it reads as
// NotRegular.
RegularFileText readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                Links links = Links::Follow);

// "1 MiB", "64 KiB", "100 bytes": bounds as a player reads them.
std::string byteCount(std::uintmax_t bytes);

// Whether a file can be made in the folder: creates and removes a probe file without
// following any link that stands in its place. Empty when it can, else the reason.
std::string probeWritableFolder(const std::filesystem::path& folder);

} // namespace eng
