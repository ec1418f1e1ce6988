#pragma once
// Rows of pixels worked four at a time, or eight where the CPU has AVX2. Pure arithmetic.
#include <cstdint>

// The eight-wide bodies are compiled for AVX2 one function at a time and chosen when the game
// runs, so the program as a whole still runs on any x86-64.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define QUABRIX_EIGHTS 1
#define QUABRIX_AVX2 __attribute__((target("avx2")))
#include <immintrin.h>
#endif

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

#if defined(QUABRIX_EIGHTS)
// Asked once: rows come by the thousand a frame.
inline bool eightsHere() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

// A row of eight pixels or more, eight at a time. Where the row does not end on a group of
// eight, the last group is the row's last eight pixels: the ones it shares with the group
// before are put back as they were below and worked again, so every pixel is worked once from
// what was below it. `eight` must be compiled for AVX2 too, or it is called, not inlined.
template <class Eight>
QUABRIX_AVX2 void inEights(const std::uint32_t* src, std::uint32_t* dst, int n, Eight eight) {
    const int last = n - 8;
    const __m256i below = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + last));
    int i = 0;
    for (; i < last; i += 8) eight(src + i, dst + i);
    if (i != last) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + last), below);
    eight(src + last, dst + last);
}
#endif

} // namespace eng::sdl
