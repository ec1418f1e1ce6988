// The canvas's own pixel work: its blends against each pixel worked alone and against SDL's
// own blitter, and the storage of the still layer's pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/sdl/fade_blend.h"
#include "engine/sdl/huge_pages.h"
#include "engine/sdl/sheet_blend.h"
#include "engine/sdl/view.h"

namespace eng::sdl {
namespace {

// The ways the canvas works a row of pixels: the one it picks on this machine, four at a time,
// and eight at a time where the CPU has AVX2. Each is checked on its own, so that a machine
// with AVX2 still checks the four-wide code other machines run.
using Row = void (*)(const std::uint32_t*, std::uint32_t*, int);
struct RowWay {
    const char* name;
    bool (*here)();   // this CPU can run it; asked when a test runs, not before main
    int shortest;     // the shortest row it takes
    void (*faded)(const std::uint32_t*, std::uint32_t*, int, unsigned);
    Row ready, full, sheet, copy;
};

void PrintTo(const RowWay& w, std::ostream* os) { *os << w.name; }

bool always() { return true; }

const RowWay kRowWays[] = {
    {"AsChosen", always, 1, blendFaded, blendReady, blendFull, blendSheetRow, copySheetRow},
    {"FourAtATime", always, 1, blendFadedFours, blendReadyFours, blendFullFours, blendSheetRowFours, copySheetRowFours},
#if defined(QUABRIX_EIGHTS)
    {"EightAtATime", eightsHere, 8, blendFadedEights, blendReadyEights, blendFullEights, blendSheetRowEights,
     copySheetRowEights},
#endif
};

// Long enough for a few groups of eight and every length of what is left after them.
constexpr int kLongestRow = 40;

class RowWays : public testing::TestWithParam<RowWay> {
protected:
    void SetUp() override {
        if (!GetParam().here()) GTEST_SKIP() << "this CPU cannot run it";
    }
};

class FadedBlend : public RowWays {};

TEST_P(FadedBlend, AWholeRowGivesWhatEachPixelGivesAlone) {
    // Every alpha over every opacity, against pixels below that are dark, light, clear and
    // half clear, in rows of every length up to a few groups of eight, so that each pixel
    // takes each place in a group and in what is left after the last group; blended at once,
    // and from pixels made ready for the opacity. The pixels past the row stay as they were.
    const RowWay& way = GetParam();
    const std::uint32_t below[] = {0x00000000u, 0xFFFFFFFFu, 0x80FF0080u, 0xFF102030u, 0x7F7F7F7Fu, 0x01FE01FEu};
    constexpr std::uint32_t past = 0xDEADBEEFu;
    constexpr int pastCount = 8;
    std::vector<std::uint32_t> src, dst, want, ready, readyDst;
    int mismatches = 0;
    for (unsigned opacity = 0; opacity <= 255; opacity += opacity < 8 || opacity > 247 ? 1 : 7) {
        for (int len = way.shortest; len <= kLongestRow; ++len) {
            for (unsigned alpha = 0; alpha < 256; alpha += static_cast<unsigned>(len)) {
                src.clear();
                dst.clear();
                // Rows of pixels of every alpha; rows clear or opaque in groups, as shapes are
                // inside, some groups longer than eight; and clear rows with one pixel that
                // shows, by a single bit of alpha.
                const unsigned step = alpha / static_cast<unsigned>(len);
                const unsigned lone = step * 5 % static_cast<unsigned>(len), bit = 1u << (step / 3 % 8);
                const unsigned kind = step % 3, run = alpha % 3 == 0 ? 5 : 11;
                for (int i = 0; i < len; ++i) {
                    const auto u = static_cast<unsigned>(i);
                    const unsigned a = kind == 0   ? (alpha + u * 37) & 255
                                       : kind == 1 ? ((alpha / 2 + u) / run % 2 == 0 ? 0u : 255u)
                                                   : (u == lone ? bit : 0u),
                                   v = a * 7 + u;
                    src.push_back((a << 24) | ((v & 255) << 16) | (((v * 3) & 255) << 8) | ((255 - v) & 255));
                    dst.push_back(below[static_cast<std::size_t>(i + len) % std::size(below)]);
                }
                want.resize(dst.size());
                for (std::size_t i = 0; i < dst.size(); ++i) want[i] = blendFadedPixel(src[i], dst[i], opacity);
                // Blended at once, and from pixels made ready for the opacity first.
                ready.resize(src.size());
                prepareFaded(src.data(), ready.data(), src.size(), opacity);
                readyDst = dst;
                readyDst.resize(dst.size() + pastCount, past);
                dst.resize(readyDst.size(), past);
                way.ready(ready.data(), readyDst.data(), len);
                way.faded(src.data(), dst.data(), len, opacity);
                for (std::size_t i = 0; i < want.size(); ++i)
                    for (std::uint32_t got : {dst[i], readyDst[i]})
                        if (got != want[i] && ++mismatches <= 5)
                            ADD_FAILURE() << std::hex << "opacity " << opacity << " src " << src[i] << " below "
                                          << below[(i + static_cast<std::size_t>(len)) % std::size(below)] << ": "
                                          << got << " not " << want[i] << std::dec << ", pixel " << i << " of " << len;
                for (std::size_t i = want.size(); i < dst.size(); ++i)
                    for (std::uint32_t got : {dst[i], readyDst[i]})
                        if (got != past && ++mismatches <= 5)
                            ADD_FAILURE() << "pixel " << i - want.size() << " past a row of " << len << " written";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, FadedBlend, testing::ValuesIn(kRowWays),
                         [](const auto& info) { return std::string(info.param.name); });

class OwnBlends : public RowWays {};

TEST_P(OwnBlends, GiveWhatSdlsOwnBlitterGives) {
    // The blends the canvas does itself, against SDL's software blitter on the same pixels, to
    // the bit: every alpha over pixels below of every kind, spare byte included, and stretches
    // clear and opaque, the rows cut into runs of every length the way takes, up to a few
    // groups of eight, so that each pixel takes each place in a group and in what is left after
    // the last group.
    const RowWay& way = GetParam();
    struct Case {
        const char* name;
        Uint32 from, into;
        SDL_BlendMode mode;
        Uint8 opacity;
        std::function<void(const std::uint32_t*, std::uint32_t*, int)> own;
        bool spareByteCounts;   // a target without alpha keeps whatever a fade leaves there
    };
    const Case cases[] = {
        {"a sheet blended into a window", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_BLEND, 255,
         way.sheet, true},
        {"an opaque sheet copied into a window", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_NONE, 255,
         way.copy, true},
        {"a kept copy into a window", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_BLEND, 255,
         way.full, true},
        {"a kept copy into a target with alpha", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888,
         SDL_BLENDMODE_BLEND, 255, way.full, true},
        {"a faded kept copy into a window", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_BLEND,
         77, [&](const std::uint32_t* s, std::uint32_t* d, int n) { way.faded(s, d, n, 77); }, false},
    };
    // A row for each length of the first run.
    constexpr int w = 256, h = 48;
    const int runs = kLongestRow - way.shortest + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, c.from);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, c.into);
        ASSERT_TRUE(src && dst) << SDL_GetError();
        std::vector<std::uint32_t> below(w * h), theirs(w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto u = static_cast<std::uint32_t>(x), v = static_cast<std::uint32_t>(y);
                // The lower rows hold stretches all clear and all opaque, as shapes do inside,
                // every other one with a pixel here and there a single bit of alpha off.
                const std::uint32_t kind = (u + v) / 9 % 3, bit = 1u << (u % 8);
                const bool lone = v % 2 == 1 && (u * 5 + v) % 11 == 0;
                const std::uint32_t a = y < h / 2    ? u
                                        : kind == 0 ? (lone ? bit : 0)
                                        : kind == 1 ? (lone ? 255 - bit : 255)
                                                    : u;
                static_cast<std::uint32_t*>(src->pixels)[y * src->pitch / 4 + x] =
                    (a << 24) | (((v * 37 + u) & 255) << 16) | (((v * 11 + u * 3) & 255) << 8) | ((255 - v * 5 - u) & 255);
                below[static_cast<std::size_t>(y * w + x)] = (((u * 7 + v * 29) & 255) << 24) |
                                                              (((v * 17 + u / 2) & 255) << 16) |
                                                              (((u + v * 3) & 255) << 8) | ((255 - u + v) & 255);
            }
        for (int y = 0; y < h; ++y)
            std::copy_n(&below[static_cast<std::size_t>(y * w)], w, static_cast<std::uint32_t*>(dst->pixels) + y * dst->pitch / 4);
        SDL_SetSurfaceBlendMode(src, c.mode);
        SDL_SetSurfaceAlphaMod(src, c.opacity);
        ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0) << SDL_GetError();
        for (int y = 0; y < h; ++y)
            std::copy_n(static_cast<const std::uint32_t*>(dst->pixels) + y * dst->pitch / 4, w, &theirs[static_cast<std::size_t>(y * w)]);
        for (int y = 0; y < h; ++y) {
            const auto* s = static_cast<const std::uint32_t*>(src->pixels) + y * src->pitch / 4;
            std::uint32_t* d = &below[static_cast<std::size_t>(y * w)];
            for (int x = 0, run = way.shortest + y % runs; x < w; run = way.shortest + (run - way.shortest + 1) % runs) {
                // The last run of a row takes what is left, and never fewer than the way takes.
                const int n = w - x - run < way.shortest ? w - x : run;
                c.own(s + x, d + x, n);
                x += n;
            }
        }
        const std::uint32_t counted = c.spareByteCounts ? 0xffffffffu : 0x00ffffffu;
        int mismatches = 0;
        for (std::size_t i = 0; i < below.size(); ++i)
            if ((below[i] & counted) != (theirs[i] & counted) && ++mismatches <= 5)
                ADD_FAILURE() << std::hex << "pixel " << std::dec << i << std::hex << ": " << below[i] << " not "
                              << theirs[i];
        EXPECT_EQ(mismatches, 0);
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, OwnBlends, testing::ValuesIn(kRowWays),
                         [](const auto& info) { return std::string(info.param.name); });

// The still layer's storage: large buffers start on a 2 MB boundary, so that the system can
// give them whole large pages; small ones are ordinary memory. Either way a vector in it keeps
// what it holds across growing and shrinking.
TEST(HugePagesStorage, LargeBuffersStartOnALargePageAndKeepTheirPixels) {
    using Px = std::vector<std::uint32_t, HugePages<std::uint32_t>>;
    for (const std::size_t n : {std::size_t{16}, std::size_t{kViewWidth} * kViewHeight, std::size_t{1} << 20}) {
        SCOPED_TRACE(n);
        Px px(n);
        for (std::size_t i = 0; i < n; ++i) px[i] = static_cast<std::uint32_t>(i * 2654435761u);
        const bool large = n * 4 >= HugePages<std::uint32_t>::kLeast;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(px.data()) % HugePages<std::uint32_t>::kPage == 0, large);
        px.resize(n + 5, 7);
        EXPECT_EQ(px[n - 1], static_cast<std::uint32_t>((n - 1) * 2654435761u));
        EXPECT_EQ(px[n + 4], 7u);
        px.clear();
        px.shrink_to_fit();
        EXPECT_EQ(px.capacity(), 0u);
    }
}

} // namespace
} // namespace eng::sdl
