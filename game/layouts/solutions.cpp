/*
 * Reads and writes a text file of level numbers, each with its string of moves, one pair per line.
 * Reading stops with an exception at the first bad line. The heading that writing puts on top
 * starts with '#', so reading skips it.
 */
#include "game/layouts/solutions.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/storage/regular_file.h"

namespace quabrix {

std::map<int, std::string> readSolutions(const std::string& path) {
    const eng::RegularFileText read = eng::readRegularFile(path, kMaxSolutionsBytes);
    if (!read.ok()) throw std::runtime_error(path + ": " + read.problem());
    std::istringstream in(read.text);
    std::map<int, std::string> out;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        // Lines ending in CR LF keep the CR after getline; left in place, it would make a blank
        // line look malformed.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        int level = 0;
        std::string moves, extra;
        // A third word on the line is an error, as are levels 0 and 101. The letters of the moves
        // are not checked.
        if (!(ss >> level >> moves) || (ss >> extra) || level < 1 || level > 100)
            throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": expected 'LEVEL MOVES'");
        if (!out.emplace(level, moves).second)
            throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": level " + std::to_string(level) +
                                     " given twice");
    }
    return out;
}

void writeSolutions(const std::string& path, const std::map<int, std::string>& solutions) {
    std::ofstream out(path);
    out << "# Per level, the fewest moves among the fewest-push solutions; written by levelcheck --write-solutions.\n"
           "# Player 1 only: u d l r walk one cell, U D L R push a box one cell.\n";
    // The map is sorted, so levels come out in rising order.
    for (const auto& [level, moves] : solutions) out << level << ' ' << moves << '\n';
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

} // namespace quabrix
