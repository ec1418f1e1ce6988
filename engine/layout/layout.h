#pragma once
// Scene layout text: a scene's size, a grid of one-character cells and free placements.
// The parser knows nothing of any game: a legend says which object types a grid
// character stands for.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

inline constexpr int kLayoutCell = 52;
// Bounds of what a layout may write, so no count of cells or position can overflow.
inline constexpr int kMaxSceneSide = 16384;              // pixels, each way
inline constexpr double kMaxPlacement = 1000000;         // pixels from the origin, each way

struct LayoutPlacement {
    std::string type;
    double x = 0, y = 0;
    int line = 0;   // where it was written, for error messages
};

struct Layout {
    std::string sceneName;
    int width = 832, height = 520;
    std::vector<LayoutPlacement> placements;   // in file order; grid cells row by row where the grid stands
    std::vector<std::string> grid;             // the grid rows as written, empty without a grid
    int gridFirstLine = 0;                     // line of the first grid row
};

// A grid character -> the types placed in its cell, in order (may be empty: plain floor).
using Legend = std::map<char, std::vector<std::string>>;

struct LayoutError {
    std::string file;
    int line = 0;
    std::string message;
    std::string text() const;   // "file:line: message"
};

// Thrown by parseLegend; what() is LayoutError::text().
class LayoutFileError : public std::runtime_error {
public:
    explicit LayoutFileError(LayoutError e);
    const LayoutError& error() const { return error_; }

private:
    LayoutError error_;
};

std::variant<Layout, LayoutError> parseLayout(std::string_view text, const Legend& legend,
                                              const std::string& fileName);

// Legend text: one entry a line, the character in single quotes, then its types:
//   '#' oParede
//   '-'
// Lines starting with # are comments (a quoted '#' entry is not); so is the rest of an entry
// from a word starting with #.
Legend parseLegend(std::string_view text, const std::string& fileName);

// Reads a whole plain file of up to kMaxLayoutFileBytes; throws LayoutFileError (line 0)
// naming the file when it cannot be read, is no plain file or is larger.
inline constexpr std::uintmax_t kMaxLayoutFileBytes = 4u << 20;
std::string readTextFile(const std::string& path);

}  // namespace eng
