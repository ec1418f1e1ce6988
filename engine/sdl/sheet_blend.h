#pragma once
// Sheet pixels (R, G, B, A in memory) copied into a 0xXXRRGGBB target as SDL 2's software
// blitter does it, to the bit: painted here, a part skips the renderer's whole queue per
// draw, which costs more than the few pixels most parts hold. Four pixels at a time, or eight
// where the CPU has AVX2; the eight-wide functions take rows of eight pixels or more. Pure
// arithmetic.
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

inline void blendSheetRowFours(const std::uint32_t* src, std::uint32_t* dst, int n) {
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

#if defined(QUABRIX_EIGHTS)
// The same words eight pixels at a time.
QUABRIX_AVX2 inline void blendSheetRowEights(const std::uint32_t* src, std::uint32_t* dst, int n) {
    const __m256i rbMask = _mm256_set1_epi32(0xff00ff), gMask = _mm256_set1_epi32(0xff00);
    const __m256i full = _mm256_set1_epi32(0xff), top = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    auto times = [&](__m256i x, __m256i a) QUABRIX_AVX2 {
        return _mm256_add_epi32(_mm256_mullo_epi16(x, a), _mm256_slli_epi32(_mm256_mulhi_epu16(x, a), 16));
    };
    auto eight = [&](const std::uint32_t* from, std::uint32_t* to) QUABRIX_AVX2 {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        if (_mm256_testz_si256(s, top)) return;   // none shows
        __m256i rb = _mm256_and_si256(s, rbMask);
        rb = _mm256_or_si256(_mm256_srli_epi32(rb, 16), _mm256_slli_epi32(rb, 16));
        const __m256i g = _mm256_and_si256(s, gMask);
        const __m256i whole = _mm256_or_si256(_mm256_or_si256(top, g), rb);
        if (_mm256_testc_si256(s, top)) {   // all cover what is below
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), whole);
            return;
        }
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, _mm256_setzero_si256());
        const __m256i opaque = _mm256_cmpeq_epi32(alpha, full);
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to));
        const __m256i a2 = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
        const __m256i d1 = _mm256_and_si256(d, rbMask), dg = _mm256_and_si256(d, gMask);
        const __m256i r1 = _mm256_and_si256(
            _mm256_add_epi32(d1, _mm256_srli_epi32(times(_mm256_sub_epi32(rb, d1), a2), 8)), rbMask);
        const __m256i rg = _mm256_and_si256(
            _mm256_add_epi32(dg, _mm256_srli_epi32(times(_mm256_sub_epi32(g, dg), a2), 8)), gMask);
        const __m256i da = _mm256_add_epi32(
            alpha, _mm256_srli_epi32(_mm256_mullo_epi16(_mm256_srli_epi32(d, 24), _mm256_xor_si256(alpha, full)), 8));
        const __m256i mixed = _mm256_or_si256(_mm256_or_si256(r1, rg), _mm256_slli_epi32(da, 24));
        __m256i out = _mm256_blendv_epi8(mixed, whole, opaque);
        out = _mm256_blendv_epi8(out, d, clear);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), out);
    };
    inEights(src, dst, n, eight);
}
#endif

inline void blendSheetRow(const std::uint32_t* src, std::uint32_t* dst, int n) {
#if defined(QUABRIX_EIGHTS)
    if (n >= 8 && eightsHere()) return blendSheetRowEights(src, dst, n);
#endif
    blendSheetRowFours(src, dst, n);
}

inline void copySheetRowFours(const std::uint32_t* src, std::uint32_t* dst, int n) {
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

#if defined(QUABRIX_EIGHTS)
// Red and blue swapped by one byte shuffle, the sheet's alpha byte dropped for the spare one below.
QUABRIX_AVX2 inline void copySheetRowEights(const std::uint32_t* src, std::uint32_t* dst, int n) {
    const __m256i swap = _mm256_setr_epi8(2, 1, 0, -1, 6, 5, 4, -1, 10, 9, 8, -1, 14, 13, 12, -1,
                                          2, 1, 0, -1, 6, 5, 4, -1, 10, 9, 8, -1, 14, 13, 12, -1);
    const __m256i top = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    auto eight = [&](const std::uint32_t* from, std::uint32_t* to) QUABRIX_AVX2 {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to),
                            _mm256_or_si256(_mm256_and_si256(d, top), _mm256_shuffle_epi8(s, swap)));
    };
    inEights(src, dst, n, eight);
}
#endif

inline void copySheetRow(const std::uint32_t* src, std::uint32_t* dst, int n) {
#if defined(QUABRIX_EIGHTS)
    if (n >= 8 && eightsHere()) return copySheetRowEights(src, dst, n);
#endif
    copySheetRowFours(src, dst, n);
}

} // namespace eng::sdl
