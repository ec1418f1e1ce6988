/*
 * Parses scene layouts and the legends that give their grid characters a meaning, and reads the
 * text files they may come from. Text is cut into lines, and Parser handles one directive a line,
 * handing the lines of a grid to readGrid, which turns each cell into placements through the
 * legend. The first problem ends the work: parseLayout returns it as a LayoutError, while
 * parseLegend and readTextFile throw it as a LayoutFileError. Line numbers count from 1.
 */
#include "engine/layout/layout.h"

#include "engine/storage/regular_file.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace eng {

std::string LayoutError::text() const { return file + ":" + std::to_string(line) + ": " + message; }

// The base class is initialized first, so text() reads e before its contents are moved into
// error_.
LayoutFileError::LayoutFileError(LayoutError e) : std::runtime_error(e.text()), error_(std::move(e)) {}

namespace {

// The views point into text, which must outlive them. A final newline opens no extra line:
// "a\nb\n" gives two lines, and empty text gives one empty line. A trailing carriage return is
// dropped, so files with Windows line endings give the same rows.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == text.size()) break;
        start = end + 1;
        if (start == text.size()) break;   // a last line ending in a newline
    }
    return lines;
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i])) ++i;
        std::size_t j = i;
        while (j < s.size() && !isSpace(s[j])) ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word must be used up, so "12px" fails, and so does an empty word. from_chars also
// accepts "inf" and "nan"; the isfinite test turns those away.
bool parseNumber(std::string_view word, double& out) {
    if (!word.empty() && word.front() == '+') return false;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A value too big for int fails here too, so a huge size is reported as a bad number and not as
// out of range.
bool parseWhole(std::string_view word, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Bytes outside printable ASCII are shown in hex, so an error message stays readable: byte 0xe9
// becomes \xe9, from the high half 14 and the low half 9. The unsigned casts matter because char
// may be signed, which would make the shift give a negative index.
std::string printable(char c) {
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
        static const char* hex = "0123456789abcdef";
        auto u = static_cast<unsigned char>(c);
        return std::string("\\x") + hex[u >> 4] + hex[u & 15];
    }
    return std::string(1, c);
}

class Parser {
public:
    // Both arguments are kept as references, so they must outlive the parser. One parser serves
    // one run, since run moves layout_ out at the end.
    Parser(const Legend& legend, const std::string& file) : legend_(legend), file_(file) {}

    std::variant<Layout, LayoutError> run(std::string_view text) {
        auto lines = splitLines(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            int lineNo = static_cast<int>(i) + 1;
            std::string_view line = trim(lines[i]);
            // This skips comments between directives only; inside a grid, readGrid takes a line
            // starting with # as a row.
            if (line.empty() || line.front() == '#') continue;
            auto w = words(line);
            if (w[0] == "scene") {
                if (w.size() != 2) return fail(lineNo, "scene needs one name");
                layout_.sceneName = std::string(w[1]);
            } else if (w[0] == "size") {
                if (w.size() != 3) return fail(lineNo, "size needs a width and a height");
                // The grid's column and row counts come from the size, so changing it afterwards
                // would leave the rows already checked against the wrong numbers.
                if (sawGrid_) return fail(lineNo, "size must come before the grid");
                int width = 0, height = 0;
                for (int k = 1; k <= 2; ++k) {
                    int& v = k == 1 ? width : height;
                    if (!parseWhole(w[k], v) || v <= 0) return fail(lineNo, "bad number '" + std::string(w[k]) + "'");
                    if (v > kMaxSceneSide)
                        return fail(lineNo, "size " + std::string(w[k]) + " is out of range: 1 to " +
                                                std::to_string(kMaxSceneSide) + " pixels");
                }
                layout_.width = width;
                layout_.height = height;
            } else if (w[0] == "place") {
                if (w.size() != 4) return fail(lineNo, "place needs a type, x and y");
                double x = 0, y = 0;
                if (!parseNumber(w[2], x)) return fail(lineNo, "bad number '" + std::string(w[2]) + "'");
                if (!parseNumber(w[3], y)) return fail(lineNo, "bad number '" + std::string(w[3]) + "'");
                // Both bounds are inclusive, and the message quotes the word as it was written.
                for (int k = 2; k <= 3; ++k)
                    if (std::fabs(k == 2 ? x : y) > kMaxPlacement)
                        return fail(lineNo, "position " + std::string(w[k]) + " is out of range: -" +
                                                std::to_string(static_cast<int>(kMaxPlacement)) + " to " +
                                                std::to_string(static_cast<int>(kMaxPlacement)));
                layout_.placements.push_back({std::string(w[1]), x, y, lineNo});
            } else if (w[0] == "grid") {
                if (w.size() != 1) return fail(lineNo, "grid takes no arguments");
                if (sawGrid_) return fail(lineNo, "a second grid");
                // readGrid moves i to the end line, and the loop's own step then goes on to the
                // line after it.
                auto err = readGrid(lines, i);
                if (err) return *err;
            } else if (w[0] == "end") {
                return fail(lineNo, "end without grid");
            } else {
                return fail(lineNo, "unknown directive '" + std::string(w[0]) + "'");
            }
        }
        return std::move(layout_);
    }

private:
    LayoutError fail(int line, std::string message) const { return LayoutError{file_, line, std::move(message)}; }

    // On success i is left on the end line.
    std::optional<LayoutError> readGrid(const std::vector<std::string_view>& lines, std::size_t& i) {
        const int gridLine = static_cast<int>(i) + 1;
        sawGrid_ = true;
        // Sizes must divide by the cell size: the default 832 by 520 gives 16 columns and 10 rows.
        // As sizes are positive, there is at least one of each.
        if (layout_.width % kLayoutCell != 0 || layout_.height % kLayoutCell != 0)
            return fail(gridLine, "scene size " + std::to_string(layout_.width) + " by " +
                                      std::to_string(layout_.height) + " is not a whole number of cells");
        const std::size_t columns = static_cast<std::size_t>(layout_.width / kLayoutCell);
        const std::size_t maxRows = static_cast<std::size_t>(layout_.height / kLayoutCell);
        layout_.gridFirstLine = gridLine + 1;
        for (++i; i < lines.size(); ++i) {
            const int lineNo = static_cast<int>(i) + 1;
            // The row is not trimmed, because its length and the place of each character matter; a
            // stray space at the end makes it too long.
            std::string_view row = lines[i];
            // Tested before the row limit, so that end may follow a full grid. A grid with fewer
            // rows than the scene has room for is accepted.
            if (trim(row) == "end") return std::nullopt;
            if (layout_.grid.size() == maxRows)
                return fail(lineNo, "too many grid rows, at most " + std::to_string(maxRows));
            if (row.size() != columns)
                return fail(lineNo, "grid row has " + std::to_string(row.size()) + " characters, expected " +
                                        std::to_string(columns));
            // The count of rows stored so far is this row's index, so the row must be appended
            // only after its cells are placed. In the third row y is 2 * 52 = 104, and its fourth
            // character gets x = 3 * 52 = 156.
            const double y = static_cast<double>(layout_.grid.size()) * kLayoutCell;
            for (std::size_t col = 0; col < row.size(); ++col) {
                auto it = legend_.find(row[col]);
                if (it == legend_.end())
                    return fail(lineNo, "unknown character '" + printable(row[col]) + "' in column " +
                                            std::to_string(col + 1));
                // One cell can give several placements at the same spot, in the legend's order, or
                // none when its list is empty.
                for (const auto& type : it->second)
                    layout_.placements.push_back({type, static_cast<double>(col) * kLayoutCell, y, lineNo});
            }
            layout_.grid.emplace_back(row);
        }
        // The text ran out, so the error points at the line that opened the grid.
        return fail(gridLine, "grid without end");
    }

    const Legend& legend_;
    const std::string& file_;
    Layout layout_;
    bool sawGrid_ = false;
};

}  // namespace

std::variant<Layout, LayoutError> parseLayout(std::string_view text, const Legend& legend,
                                              const std::string& fileName) {
    // The result holds its own copies of names and rows, so text need not outlive the call.
    return Parser(legend, fileName).run(text);
}

Legend parseLegend(std::string_view text, const std::string& fileName) {
    Legend legend;
    auto lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        std::string_view line = trim(lines[i]);
        if (line.empty()) continue;
        if (line.front() != '\'') {
            if (line.front() == '#') continue;
            throw LayoutFileError({fileName, lineNo, "expected a quoted character, as in '#' oParede"});
        }
        // One character means one byte here, so a letter that takes two bytes in UTF-8 is refused.
        if (line.size() < 3 || line[2] != '\'')
            throw LayoutFileError({fileName, lineNo, "expected one character between quotes"});
        const char c = line[1];
        if (isSpace(c)) throw LayoutFileError({fileName, lineNo, "a grid character cannot be blank"});
        // Without this check emplace would silently keep the first entry and drop the second.
        if (legend.count(c))
            throw LayoutFileError({fileName, lineNo, "character '" + printable(c) + "' given twice"});
        auto rest = line.substr(3);
        if (!rest.empty() && !isSpace(rest.front()))
            throw LayoutFileError({fileName, lineNo, "expected a space after the quoted character"});
        std::vector<std::string> types;
        for (auto w : words(rest)) {
            // For example, '#' oParede # solid gives the single type oParede.
            if (w.front() == '#') break;   // the rest of the line is a remark
            types.emplace_back(w);
        }
        // An entry without types is stored as well, which lets the grid tell plain floor from an
        // unknown character.
        legend.emplace(c, std::move(types));
    }
    return legend;
}

std::string readTextFile(const std::string& path) {
    RegularFileText read = readRegularFile(path, kMaxLayoutFileBytes);
    if (!read.ok()) throw LayoutFileError({path, 0, read.problem()});
    // text is a member of a local, which a plain return would copy, so it is moved explicitly.
    return std::move(read.text);
}

}  // namespace eng
