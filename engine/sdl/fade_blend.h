#pragma once
// A faded copy blended in, with SDL 2's own arithmetic for 0xAARRGGBB pixels copied with an
// opacity and no tint: the opacity scales the pixel's alpha, the colour is scaled by that
// alpha, and the rest of the pixel below shows through. SDL spends its general per-pixel path
// on this; done here, the same numbers come out for a fraction of the work. Pure arithmetic.
#include <cstdint>

namespace eng::sdl {

inline void blendFaded(const std::uint32_t* src, std::uint32_t* dst, int n, unsigned opacity) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = src[i];
        const unsigned a = (s >> 24) * opacity / 255;
        if (a == 0) continue;   // leaves the pixel below as it is
        unsigned r = (s >> 16) & 0xff, g = (s >> 8) & 0xff, b = s & 0xff;
        if (a < 255) {
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
        }
        const std::uint32_t d = dst[i];
        const unsigned k = 255 - a;
        const unsigned da = a + k * (d >> 24) / 255, dr = r + k * ((d >> 16) & 0xff) / 255,
                       dg = g + k * ((d >> 8) & 0xff) / 255, db = b + k * (d & 0xff) / 255;
        dst[i] = (da << 24) | (dr << 16) | (dg << 8) | db;
    }
}

} // namespace eng::sdl
