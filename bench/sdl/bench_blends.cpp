// The canvas's own blends over the pixels they meet on a resting level, four pixels at a time
// and eight where the CPU has AVX2: a drifting cloud (a soft blob of 200x100, made ready for
// its opacity) and a wall (52x52, opaque but for its rounded corners) blended into a window,
// a row at a time as the canvas does. Figures are per pixel; judges nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/sdl/fade_blend.h"
#include "engine/sdl/sheet_blend.h"

namespace {

using namespace eng::sdl;
using Row = void (*)(const std::uint32_t*, std::uint32_t*, int);

constexpr int kWindowW = 832, kWindowH = 520;

struct Picture {
    int w, h;
    std::vector<std::uint32_t> px;
};

// 0xAARRGGBB, as kept copies are: white fading out from the middle, clear at the corners.
Picture cloud() {
    Picture p{200, 100, {}};
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const double u = (x - 99.5) / 100, v = (y - 49.5) / 50, r = u * u + v * v;
            const auto a = static_cast<std::uint32_t>(std::lround(255 * std::clamp(1 - r, 0.0, 1.0)));
            p.px.push_back(a << 24 | 0xF0F4F8u);
        }
    std::vector<std::uint32_t> ready(p.px.size());
    prepareFaded(p.px.data(), ready.data(), p.px.size(), 150);
    p.px = ready;
    return p;
}

// Sheet pixels (R, G, B, A in memory): opaque stone with corners cut round and softened.
Picture wall() {
    constexpr int size = 52, round = 8;
    Picture p{size, size, {}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double cx = std::clamp(x + 0.5, 1.0 * round, 1.0 * (size - round)),
                         cy = std::clamp(y + 0.5, 1.0 * round, 1.0 * (size - round));
            const double out = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - (round - 1);
            const auto a = static_cast<std::uint32_t>(std::lround(255 * std::clamp(1 - out, 0.0, 1.0)));
            const auto grey = static_cast<std::uint32_t>(90 + (x * 7 + y * 13) % 40);
            p.px.push_back(a << 24 | grey << 16 | (grey + 10) << 8 | (grey + 20));
        }
    return p;
}

// The picture blended into the window a row at a time, at a corner that lines up with nothing,
// in strips of state.range(0) columns as the parts that changed cut it (0: the whole width).
// The strips are as wide as no group of four or eight is, and none is narrower than eight.
void blendIn(benchmark::State& state, const Picture& p, Row row, bool needsEights) {
#if defined(QUABRIX_EIGHTS)
    if (needsEights && !eightsHere()) {
        state.SkipWithError("this CPU has no AVX2");
        return;
    }
#else
    if (needsEights) {
        state.SkipWithError("not built for x86-64");
        return;
    }
#endif
    std::vector<std::uint32_t> window(static_cast<std::size_t>(kWindowW) * kWindowH);
    for (std::size_t i = 0; i < window.size(); ++i) window[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    const int x0 = 101, y0 = 77;
    const int strip = state.range(0) > 0 ? static_cast<int>(state.range(0)) : p.w;
    for (auto _ : state) {
        for (int x = 0; x < p.w; x += strip)
            for (int y = 0; y < p.h; ++y)
                row(&p.px[static_cast<std::size_t>(y * p.w + x)],
                    &window[static_cast<std::size_t>((y0 + y) * kWindowW + x0 + x)], std::min(strip, p.w - x));
        benchmark::ClobberMemory();
    }
    const auto pixels = static_cast<double>(p.w) * p.h;
    state.counters["per_px"] = benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}

const Picture kCloud = cloud(), kWall = wall();

void BM_CloudReady(benchmark::State& s) { blendIn(s, kCloud, blendReadyFours, false); }
void BM_CloudFull(benchmark::State& s) { blendIn(s, kCloud, blendFullFours, false); }
void BM_CloudFaded(benchmark::State& s) {
    blendIn(s, kCloud, [](const std::uint32_t* a, std::uint32_t* b, int n) { blendFadedFours(a, b, n, 150); }, false);
}
void BM_WallSheet(benchmark::State& s) { blendIn(s, kWall, blendSheetRowFours, false); }
void BM_WallCopy(benchmark::State& s) { blendIn(s, kWall, copySheetRowFours, false); }
BENCHMARK(BM_CloudReady)->Arg(0)->Arg(29)->Arg(17);
BENCHMARK(BM_CloudFull)->Arg(0)->Arg(29)->Arg(17);
BENCHMARK(BM_CloudFaded)->Arg(0)->Arg(29)->Arg(17);
BENCHMARK(BM_WallSheet)->Arg(0)->Arg(11);
BENCHMARK(BM_WallCopy)->Arg(0)->Arg(11);

#if defined(QUABRIX_EIGHTS)
void BM_CloudReadyAvx2(benchmark::State& s) { blendIn(s, kCloud, blendReadyEights, true); }
void BM_CloudFullAvx2(benchmark::State& s) { blendIn(s, kCloud, blendFullEights, true); }
void BM_CloudFadedAvx2(benchmark::State& s) {
    blendIn(s, kCloud, [](const std::uint32_t* a, std::uint32_t* b, int n) { blendFadedEights(a, b, n, 150); }, true);
}
void BM_WallSheetAvx2(benchmark::State& s) { blendIn(s, kWall, blendSheetRowEights, true); }
void BM_WallCopyAvx2(benchmark::State& s) { blendIn(s, kWall, copySheetRowEights, true); }
BENCHMARK(BM_CloudReadyAvx2)->Arg(0)->Arg(29)->Arg(17);
BENCHMARK(BM_CloudFullAvx2)->Arg(0)->Arg(29)->Arg(17);
BENCHMARK(BM_CloudFadedAvx2)->Arg(0)->Arg(29)->Arg(17);
BENCHMARK(BM_WallSheetAvx2)->Arg(0)->Arg(11);
BENCHMARK(BM_WallCopyAvx2)->Arg(0)->Arg(11);
#endif

} // namespace

BENCHMARK_MAIN();
