#pragma once
// The stored solution of each level: lines "N moves", u d l r walking and U D L R pushing for
// player 1; # comments. The checker writes them; the replays read them.
#include <cstddef>
#include <map>
#include <string>

namespace quabrix {

inline constexpr std::size_t kMaxSolutionsBytes = 4u << 20;

// Throws std::runtime_error naming the file and line.
std::map<int, std::string> readSolutions(const std::string& path);
void writeSolutions(const std::string& path, const std::map<int, std::string>& solutions);

} // namespace quabrix
