#pragma once
// Rows of pixels worked four at a time. Pure arithmetic.
#include <cstdint>

namespace eng::sdl {

// The last pixels of a row, fewer than four, worked as a group of four on copies: parts are
// often a few pixels wide, and a pixel at a time costs more than the group.
template <class Four>
void inTail(const std::uint32_t* src, std::uint32_t* dst, int left, Four four) {
    if (left <= 0) return;
    // Spelled out: as loops, both copies became calls to memcpy, one per row of a part.
    std::uint32_t s[4] = {}, d[4] = {};
    switch (left) {
    default: s[2] = src[2], d[2] = dst[2]; [[fallthrough]];
    case 2: s[1] = src[1], d[1] = dst[1]; [[fallthrough]];
    case 1: s[0] = src[0], d[0] = dst[0];
    }
    four(s, d);
    switch (left) {
    default: dst[2] = d[2]; [[fallthrough]];
    case 2: dst[1] = d[1]; [[fallthrough]];
    case 1: dst[0] = d[0];
    }
}


// A row four pixels at a time, the tail as one more group.
template <class Four>
void inFours(const std::uint32_t* src, std::uint32_t* dst, int n, Four four) {
    int i = 0;
    for (; i + 4 <= n; i += 4) four(src + i, dst + i);
    inTail(src + i, dst + i, n - i, four);
}

} // namespace eng::sdl
