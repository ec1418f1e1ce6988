#pragma once
// Sheet pixels (R, G, B, A in memory) copied into a 0xXXRRGGBB target as SDL 2's software
// blitter does it, to the bit: painted here, a part skips the renderer's whole queue per
// draw, which costs more than the few pixels most parts hold. Pure arithmetic.
#include <cstdint>

#include "engine/sdl/row_tail.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::sdl {

// One pixel blended by its own alpha. SDL works the red and blue channels in one word and
// divides by 256, with a case of its own for a full alpha; the spare top byte takes an
// alpha of its own making.
inline std::uint32_t blendSheetPixel(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t alpha = s >> 24;
    if (alpha == 0) return d;
    std::uint32_t rb = s & 0xff00ffu;
    rb = (rb >> 16) | (rb << 16);
    const std::uint32_t g = s & 0xff00u;
    if (alpha == 0xff) return 0xff000000u | g | rb;
    std::uint32_t d1 = d & 0xff00ffu, dg = d & 0xff00u;
    d1 = (d1 + ((rb - d1) * alpha >> 8)) & 0xff00ffu;
    dg = (dg + ((g - dg) * alpha >> 8)) & 0xff00u;
    const std::uint32_t da = alpha + ((d >> 24) * (alpha ^ 0xffu) >> 8);
    return d1 | dg | (da << 24);
}

// One opaque pixel copied: the colours swapped into place, the spare byte left as it was.
inline std::uint32_t copySheetPixel(std::uint32_t s, std::uint32_t d) {
    return (d & 0xff000000u) | ((s & 0xffu) << 16) | (s & 0xff00u) | ((s >> 16) & 0xffu);
}

inline void blendSheetRow(const std::uint32_t* src, std::uint32_t* dst, int n) {
#if defined(__SSE2__)
    // The same words, four pixels at a time. A product of a word and an alpha below 256,
    // kept to 32 bits as SDL's is: the low half's full product plus the high half's low one.
    const __m128i rbMask = _mm_set1_epi32(0xff00ff), gMask = _mm_set1_epi32(0xff00);
    const __m128i full = _mm_set1_epi32(0xff), top = _mm_set1_epi32(static_cast<int>(0xff000000u));
    auto times = [](__m128i x, __m128i a) {
        return _mm_add_epi32(_mm_mullo_epi16(x, a), _mm_slli_epi32(_mm_mulhi_epu16(x, a), 16));
    };
    auto four = [&](const std::uint32_t* from, std::uint32_t* to) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
        const __m128i opaque = _mm_cmpeq_epi32(alpha, full);
        // Inside a shape four alike are common: none shows, or all cover what is below.
        if (_mm_movemask_epi8(clear) == 0xffff) return;
        __m128i rb = _mm_and_si128(s, rbMask);
        rb = _mm_or_si128(_mm_srli_epi32(rb, 16), _mm_slli_epi32(rb, 16));
        const __m128i g = _mm_and_si128(s, gMask);
        const __m128i whole = _mm_or_si128(_mm_or_si128(top, g), rb);
        if (_mm_movemask_epi8(opaque) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), whole);
            return;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
        const __m128i a2 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i d1 = _mm_and_si128(d, rbMask), dg = _mm_and_si128(d, gMask);
        const __m128i r1 =
            _mm_and_si128(_mm_add_epi32(d1, _mm_srli_epi32(times(_mm_sub_epi32(rb, d1), a2), 8)), rbMask);
        const __m128i rg =
            _mm_and_si128(_mm_add_epi32(dg, _mm_srli_epi32(times(_mm_sub_epi32(g, dg), a2), 8)), gMask);
        const __m128i da = _mm_add_epi32(
            alpha, _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(d, 24), _mm_xor_si128(alpha, full)), 8));
        const __m128i mixed = _mm_or_si128(_mm_or_si128(r1, rg), _mm_slli_epi32(da, 24));
        __m128i out = _mm_or_si128(_mm_and_si128(opaque, whole), _mm_andnot_si128(opaque, mixed));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), out);
    };
    inFours(src, dst, n, four);
#else
    for (int i = 0; i < n; ++i) dst[i] = blendSheetPixel(src[i], dst[i]);
#endif
}

inline void copySheetRow(const std::uint32_t* src, std::uint32_t* dst, int n) {
#if defined(__SSE2__)
    const __m128i g = _mm_set1_epi32(0xff00), low = _mm_set1_epi32(0xff), top = _mm_set1_epi32(static_cast<int>(0xff000000u));
    auto four = [&](const std::uint32_t* from, std::uint32_t* to) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
        const __m128i out = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(d, top), _mm_slli_epi32(_mm_and_si128(s, low), 16)),
            _mm_or_si128(_mm_and_si128(s, g), _mm_and_si128(_mm_srli_epi32(s, 16), low)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), out);
    };
    inFours(src, dst, n, four);
#else
    for (int i = 0; i < n; ++i) dst[i] = copySheetPixel(src[i], dst[i]);
#endif
}

} // namespace eng::sdl
