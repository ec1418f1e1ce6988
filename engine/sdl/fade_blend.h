#pragma once
// A kept copy blended in, with SDL 2's own arithmetic for 0xAARRGGBB pixels copied with no
// tint. Faded, the opacity scales the pixel's alpha, the colour is scaled by that alpha, and
// the rest of the pixel below shows through; SDL spends its general per-pixel path on this.
// At full opacity SDL blends a pixel at a time. Done here, the same numbers come out for a
// fraction of the work: four pixels at a time, or eight where the CPU has AVX2 and the row is
// long enough. The eight-wide functions take rows of eight pixels or more. Pure arithmetic.
#include <cstddef>
#include <cstdint>

#include "engine/sdl/row_tail.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::sdl {

#if defined(__SSE2__)
// Four pixels worked two at a time in 16-bit lanes by `two`, and packed back.
template <class Two>
__m128i byHalves(__m128i s, __m128i d, Two two) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    return _mm_packus_epi16(lo, hi);
}
#endif

#if defined(QUABRIX_EIGHTS)
// Eight pixels the same way. Unpacking and packing keep to each 128-bit half, so the pixels
// come back in their places.
template <class Two>
QUABRIX_AVX2 __m256i byHalves(__m256i s, __m256i d, Two two) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = two(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
    const __m256i hi = two(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    return _mm256_packus_epi16(lo, hi);
}

QUABRIX_AVX2 inline __m256i div255(__m256i x) {
    const __m256i one = _mm256_set1_epi16(1);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, one), _mm256_srli_epi16(x, 8)), 8);
}
#endif

// One pixel, as SDL works it out.
inline std::uint32_t blendFadedPixel(std::uint32_t s, std::uint32_t d, unsigned opacity) {
    const unsigned a = (s >> 24) * opacity / 255;
    if (a == 0) return d;   // leaves the pixel below as it is
    unsigned r = (s >> 16) & 0xff, g = (s >> 8) & 0xff, b = s & 0xff;
    if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
    }
    const unsigned k = 255 - a;
    const unsigned da = a + k * (d >> 24) / 255, dr = r + k * ((d >> 16) & 0xff) / 255,
                   dg = g + k * ((d >> 8) & 0xff) / 255, db = b + k * (d & 0xff) / 255;
    return (da << 24) | (dr << 16) | (dg << 8) | db;
}

inline void blendFadedFours(const std::uint32_t* src, std::uint32_t* dst, int n, unsigned opacity) {
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes. Every product is at most 255 * 255, and
    // (x + 1 + (x >> 8)) >> 8 is x / 255 for all of those, so the numbers are SDL's exactly;
    // a clear pixel or a full one needs no case of its own (x * 0 and x * 255 divide back).
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
    const __m128i fade = _mm_set1_epi16(static_cast<short>(opacity));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    auto div255 = [&](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8); };
    auto two = [&](__m128i s, __m128i d) {
        const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        const __m128i a = div255(_mm_mullo_epi16(sa, fade));
        // The alpha lane takes a itself: a * 255 / 255.
        const __m128i c = _mm_or_si128(_mm_andnot_si128(alphaLanes, s), _mm_and_si128(alphaLanes, full));
        const __m128i below = div255(_mm_mullo_epi16(_mm_sub_epi16(full, a), d));
        return _mm_add_epi16(div255(_mm_mullo_epi16(c, a)), below);
    };
    auto four = [&](const std::uint32_t* from, std::uint32_t* to) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        // Four clear pixels leave what is below as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xffff) return;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), byHalves(s, d, two));
    };
    inFours(src, dst, n, four);
#else
    for (int i = 0; i < n; ++i) dst[i] = blendFadedPixel(src[i], dst[i], opacity);
#endif
}

#if defined(QUABRIX_EIGHTS)
// The same sums eight pixels at a time, the same instructions twice as wide.
QUABRIX_AVX2 inline void blendFadedEights(const std::uint32_t* src, std::uint32_t* dst, int n, unsigned opacity) {
    const __m256i full = _mm256_set1_epi16(255), fade = _mm256_set1_epi16(static_cast<short>(opacity));
    const __m256i alphaLanes = _mm256_set1_epi64x(static_cast<long long>(0xffff000000000000ull));
    const __m256i top = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    auto two = [&](__m256i s, __m256i d) QUABRIX_AVX2 {
        const __m256i sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
        const __m256i a = div255(_mm256_mullo_epi16(sa, fade));
        const __m256i c = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, s), _mm256_and_si256(alphaLanes, full));
        const __m256i below = div255(_mm256_mullo_epi16(_mm256_sub_epi16(full, a), d));
        return _mm256_add_epi16(div255(_mm256_mullo_epi16(c, a)), below);
    };
    auto eight = [&](const std::uint32_t* from, std::uint32_t* to) QUABRIX_AVX2 {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        if (_mm256_testz_si256(s, top)) return;   // eight clear ones
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), byHalves(s, d, two));
    };
    inEights(src, dst, n, eight);
}
#endif

inline void blendFaded(const std::uint32_t* src, std::uint32_t* dst, int n, unsigned opacity) {
#if defined(QUABRIX_EIGHTS)
    if (n >= 8 && eightsHere()) return blendFadedEights(src, dst, n, opacity);
#endif
    blendFadedFours(src, dst, n, opacity);
}

// A pixel of a copy made ready for one opacity: its alpha scaled by the opacity and its
// colour by that alpha, the half of the faded blend that the pixel below plays no part in.
inline std::uint32_t fadedSourcePixel(std::uint32_t s, unsigned opacity) {
    const unsigned a = (s >> 24) * opacity / 255;
    if (a == 0) return 0;
    unsigned r = (s >> 16) & 0xff, g = (s >> 8) & 0xff, b = s & 0xff;
    if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
    }
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline void prepareFaded(const std::uint32_t* src, std::uint32_t* out, std::size_t n, unsigned opacity) {
    for (std::size_t i = 0; i < n; ++i) out[i] = fadedSourcePixel(src[i], opacity);
}

// The other half: what shows of the pixel below, added to the ready pixel. The same numbers
// as blendFaded on the copy the ready pixels were made from.
inline std::uint32_t blendReadyPixel(std::uint32_t s, std::uint32_t d) {
    const unsigned a = s >> 24;
    if (a == 0) return d;
    const unsigned k = 255 - a;
    return ((a + k * (d >> 24) / 255) << 24) | ((((s >> 16) & 0xff) + k * ((d >> 16) & 0xff) / 255) << 16) |
           ((((s >> 8) & 0xff) + k * ((d >> 8) & 0xff) / 255) << 8) | ((s & 0xff) + k * (d & 0xff) / 255);
}

inline void blendReadyFours(const std::uint32_t* src, std::uint32_t* dst, int n) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
    auto div255 = [&](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8); };
    auto two = [&](__m128i s, __m128i d) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        return _mm_add_epi16(s, div255(_mm_mullo_epi16(_mm_sub_epi16(full, a), d)));
    };
    auto four = [&](const std::uint32_t* from, std::uint32_t* to) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xffff) return;   // four clear ones
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), byHalves(s, d, two));
    };
    inFours(src, dst, n, four);
#else
    for (int i = 0; i < n; ++i) dst[i] = blendReadyPixel(src[i], dst[i]);
#endif
}

#if defined(QUABRIX_EIGHTS)
QUABRIX_AVX2 inline void blendReadyEights(const std::uint32_t* src, std::uint32_t* dst, int n) {
    const __m256i full = _mm256_set1_epi16(255);
    auto two = [&](__m256i s, __m256i d) QUABRIX_AVX2 {
        const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
        return _mm256_add_epi16(s, div255(_mm256_mullo_epi16(_mm256_sub_epi16(full, a), d)));
    };
    auto eight = [&](const std::uint32_t* from, std::uint32_t* to) QUABRIX_AVX2 {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        if (_mm256_testz_si256(s, s)) return;   // eight clear ones
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), byHalves(s, d, two));
    };
    inEights(src, dst, n, eight);
}
#endif

inline void blendReady(const std::uint32_t* src, std::uint32_t* dst, int n) {
#if defined(QUABRIX_EIGHTS)
    if (n >= 8 && eightsHere()) return blendReadyEights(src, dst, n);
#endif
    blendReadyFours(src, dst, n);
}

// One pixel of a copy at full opacity, as SDL's MMX blend of 0xAARRGGBB works it out: no
// division, each side's product cut by 256, a full pixel copied whole.
inline std::uint32_t blendFullPixel(std::uint32_t s, std::uint32_t d) {
    const unsigned a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const unsigned k = 255 - a;
    auto ch = [&](int shift, unsigned by) {
        return (((s >> shift) & 0xff) * by >> 8) + (((d >> shift) & 0xff) * k >> 8);
    };
    return (ch(24, 255) << 24) | (ch(16, a) << 16) | (ch(8, a) << 8) | ch(0, a);
}

inline void blendFullFours(const std::uint32_t* src, std::uint32_t* dst, int n) {
#if defined(__SSE2__)
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    auto two = [&](__m128i s, __m128i d) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        // The alpha lane is scaled by 255 on its own side, by 255 - a below.
        const __m128i by = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, full));
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, by), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
    };
    auto four = [&](const std::uint32_t* from, std::uint32_t* to) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
        const __m128i whole = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
        // Inside a shape four alike are common: none shows, or all cover what is below.
        if (_mm_movemask_epi8(clear) == 0xffff) return;
        if (_mm_movemask_epi8(whole) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), s);
            return;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
        __m128i out = byHalves(s, d, two);
        out = _mm_or_si128(_mm_and_si128(whole, s), _mm_andnot_si128(whole, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), out);
    };
    inFours(src, dst, n, four);
#else
    for (int i = 0; i < n; ++i) dst[i] = blendFullPixel(src[i], dst[i]);
#endif
}

#if defined(QUABRIX_EIGHTS)
QUABRIX_AVX2 inline void blendFullEights(const std::uint32_t* src, std::uint32_t* dst, int n) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alphaLanes = _mm256_set1_epi64x(static_cast<long long>(0xffff000000000000ull));
    const __m256i top = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    auto two = [&](__m256i s, __m256i d) QUABRIX_AVX2 {
        const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
        const __m256i by = _mm256_blendv_epi8(a, full, alphaLanes);
        return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, by), 8),
                                _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, a)), 8));
    };
    auto eight = [&](const std::uint32_t* from, std::uint32_t* to) QUABRIX_AVX2 {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        if (_mm256_testz_si256(s, top)) return;   // none shows
        if (_mm256_testc_si256(s, top)) {         // all cover what is below
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), s);
            return;
        }
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, _mm256_setzero_si256());
        const __m256i whole = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to));
        __m256i out = _mm256_blendv_epi8(byHalves(s, d, two), s, whole);
        out = _mm256_blendv_epi8(out, d, clear);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), out);
    };
    inEights(src, dst, n, eight);
}
#endif

inline void blendFull(const std::uint32_t* src, std::uint32_t* dst, int n) {
#if defined(QUABRIX_EIGHTS)
    if (n >= 8 && eightsHere()) return blendFullEights(src, dst, n);
#endif
    blendFullFours(src, dst, n);
}

// A kept copy at any opacity but none.
inline void blendCopy(const std::uint32_t* src, std::uint32_t* dst, int n, unsigned opacity) {
    if (opacity >= 255) blendFull(src, dst, n);
    else blendFaded(src, dst, n, opacity);
}

} // namespace eng::sdl
