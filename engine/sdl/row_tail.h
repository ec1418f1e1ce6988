#pragma once
// Rows of pixels worked four at a time. Pure arithmetic.
#include <cstdint>

namespace eng::sdl {

// The last pixels of a row, fewer than four, worked as a group of four on copies: parts are
// often a few pixels wide, and a pixel at a time costs more than the group.
template <class Four>
void inTail(const std::uint32_t* src, std::uint32_t* dst, int left, Four four) {
    if (left <= 0) return;
    std::uint32_t s[4] = {}, d[4] = {};
    for (int k = 0; k < left; ++k) s[k] = src[k], d[k] = dst[k];
    four(s, d);
    for (int k = 0; k < left; ++k) dst[k] = d[k];
}


// A row four pixels at a time, the tail as one more group.
template <class Four>
void inFours(const std::uint32_t* src, std::uint32_t* dst, int n, Four four) {
    int i = 0;
    for (; i + 4 <= n; i += 4) four(src + i, dst + i);
    inTail(src + i, dst + i, n - i, four);
}

} // namespace eng::sdl
