#pragma once
// Rows of pixels worked four at a time. Pure arithmetic.
#include <cstdint>

namespace eng::sdl {

// The last pixels of a row, fewer than four, worked as a group of four on copies: parts are
// often a few pixels wide, and a pixel at a time costs more than the group.
template <class Four>
inline void inTail(const std::uint32_t* src, std::uint32_t* dst, int left, Four four) {
    if (left <= 0) return;
    std::uint32_t s[4] = {}, d[4] = {};
    for (int k = 0; k < left; ++k) s[k] = src[k], d[k] = dst[k];
    four(s, d);
    for (int k = 0; k < left; ++k) dst[k] = d[k];
}

} // namespace eng::sdl
