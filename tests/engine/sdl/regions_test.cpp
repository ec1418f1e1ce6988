// Parts of the view that changed: boxes joined, settled, cut and found from a picture's ink.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/sdl/regions.h"
#include "engine/sdl/view.h"

namespace eng::sdl {
namespace {

TEST(Regions, OverlappingPartsBecomeOneAndApartOnesStayApart) {
    struct Case {
        const char* name;
        std::vector<Box> in, expect;
        std::size_t most = 8;
    };
    const Case cases[] = {
        {"apart, even touching", {{0, 0, 10, 10}, {10, 0, 20, 10}, {50, 50, 60, 60}},
         {{0, 0, 10, 10}, {10, 0, 20, 10}, {50, 50, 60, 60}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 20, 20}}, {{0, 0, 20, 20}}},
        // The box around the first two reaches the third, which then joins too.
        {"in a chain", {{0, 0, 10, 10}, {8, 20, 30, 30}, {9, 9, 12, 21}}, {{0, 0, 30, 30}}},
        {"empty ones dropped", {{5, 5, 5, 9}, {0, 0, 3, 3}, {7, 7, 6, 9}}, {{0, 0, 3, 3}}},
        {"past the most, the cheapest two joined", {{0, 0, 1, 1}, {10, 10, 11, 11}, {20, 0, 21, 5}},
         {{0, 0, 21, 5}, {10, 10, 11, 11}}, 2},
        // Joined past the most, the box now overlaps another, which joins it as well.
        {"joining makes an overlap", {{0, 0, 4, 4}, {20, 0, 24, 4}, {10, 2, 12, 30}}, {{0, 0, 24, 30}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Box> boxes = c.in;
        settle(boxes, c.most);
        ASSERT_EQ(boxes.size(), c.expect.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i], c.expect[i]) << i;
    }
    EXPECT_EQ((Box{-5, -5, 900, 10}.inView()), (Box{0, 0, kViewWidth, 10}));
    EXPECT_TRUE((Box{900, 0, 950, 10}.inView().empty()));
}

// A moving shape's changed boxes, joined where their columns overlap: its left and right
// edges stay two spans, whatever lies between them in height.
TEST(Regions, ChangesJoinByTheColumnsTheyShare) {
    struct Case {
        const char* name;
        std::vector<Box> in, expect;
    };
    const Case cases[] = {
        {"a shape's two edges", {{10, 0, 14, 8}, {40, 0, 44, 8}, {8, 8, 12, 16}, {42, 8, 46, 16}},
         {{8, 0, 14, 16}, {40, 0, 46, 16}}},
        {"columns that only touch stay apart", {{0, 0, 5, 5}, {5, 20, 9, 30}}, {{0, 0, 5, 5}, {5, 20, 9, 30}}},
        // The span grown by one box takes in the next that reaches under it.
        {"a chain across", {{30, 0, 40, 4}, {0, 10, 12, 14}, {10, 50, 32, 60}}, {{0, 0, 40, 60}}},
        {"empty ones add nothing", {{3, 3, 3, 9}, {0, 0, 2, 2}}, {{0, 0, 2, 2}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Box> out{{900, 900, 901, 901}};   // what was there stays, in front
        joinByColumns(c.in.data(), c.in.data() + c.in.size(), out);
        ASSERT_EQ(out.size(), c.expect.size() + 1);
        EXPECT_EQ(out[0], (Box{900, 900, 901, 901}));
        for (std::size_t i = 0; i < c.expect.size(); ++i) EXPECT_EQ(out[i + 1], c.expect[i]) << i;
    }
}

// Two boxes meet exactly when some pixel lies in both: an empty box (a line, or turned
// inside out) across another meets nothing.
TEST(Regions, BoxesMeetOnlyWhereTheyShareAPixel) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> at(-3, 8);
    auto holds = [](const Box& b, int x, int y) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; };
    for (int round = 0; round < 4000; ++round) {
        const Box a{at(random), at(random), at(random), at(random)}, b{at(random), at(random), at(random), at(random)};
        bool shared = false;
        for (int y = -3; y <= 8; ++y)
            for (int x = -3; x <= 8; ++x) shared = shared || (holds(a, x, y) && holds(b, x, y));
        ASSERT_EQ(a.meets(b), shared) << a.x0 << "," << a.y0 << "," << a.x1 << "," << a.y1 << " / " << b.x0 << ","
                                      << b.y0 << "," << b.x1 << "," << b.y1;
        ASSERT_EQ(b.meets(a), shared);
        ASSERT_EQ(!a.common(b).empty(), shared);
    }
}

// Crowds of boxes, some overlapping, some joined in chains once they grow: whatever the most,
// the boxes left hold every box given, none overlaps another and there are no more than asked.
TEST(Regions, SettledCrowdsHoldEveryBoxAndNoneOverlaps) {
    std::mt19937 random(11);
    for (int round = 0; round < 400; ++round) {
        std::vector<Box> in;
        const int count = 1 + static_cast<int>(random() % 40), size = 3 + static_cast<int>(random() % 160);
        for (int i = 0; i < count; ++i) {
            const int x = static_cast<int>(random() % 800), y = static_cast<int>(random() % 480);
            in.push_back({x, y, x + static_cast<int>(random() % size), y + static_cast<int>(random() % size)});
        }
        for (std::size_t most : {1u, 3u, 12u}) {
            SCOPED_TRACE("round " + std::to_string(round) + ", most " + std::to_string(most));
            std::vector<Box> boxes = in;
            settle(boxes, most);
            EXPECT_LE(boxes.size(), most);
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].meets(boxes[j])) << i << " " << j;
            for (const Box& b : in)
                EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const Box& r) { return r.holds(b); }));
        }
    }
}

// What a hole leaves of a box: every pixel of the box outside the hole in exactly one piece,
// none inside it, wherever the hole lies.
TEST(Regions, CuttingAHoleLeavesEveryOtherPixelOnce) {
    const Box b{10, 10, 30, 25};
    const Box holes[] = {{0, 0, 5, 5},     {12, 12, 20, 20}, {0, 0, 100, 100}, {5, 15, 15, 40},
                         {10, 10, 30, 11}, {29, 0, 40, 40},  {15, 0, 16, 100}, {12, 12, 12, 20}};
    for (const Box& h : holes) {
        SCOPED_TRACE(std::to_string(h.x0) + "," + std::to_string(h.y0) + " " + std::to_string(h.x1) + "," +
                     std::to_string(h.y1));
        std::array<Box, 4> out{};
        const std::size_t n = cutAway(b, h, out);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const Box p{x, y, x + 1, y + 1};
                const auto in = std::count_if(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n),
                                              [&](const Box& o) { return o.holds(p) && !o.empty(); });
                EXPECT_EQ(in, b.holds(p) && !h.meets(p) ? 1 : 0) << x << "," << y;
            }
    }
}

// The opaque middle of a shape, as at most two boxes: every cell in them filled, and for a
// tile with rounded corners the two arms of a cross that leave little more than the corners out.
TEST(Regions, FilledBoxesLieInTheFilledCellsAndCoverMostOfThem) {
    struct Case {
        const char* name;
        int w, h;
        std::function<bool(int, int)> filled;
        long least;   // cells the two boxes must hold between them
    };
    const Case cases[] = {
        {"all filled", 12, 7, [](int, int) { return true; }, 84},
        {"nothing filled", 9, 9, [](int, int) { return false; }, 0},
        {"rounded corners and a clear rim", 30, 30,
         [](int x, int y) {
             const int edge = std::min({x, y, 29 - x, 29 - y}), corner = std::min(x, 29 - x) + std::min(y, 29 - y);
             return edge > 0 && corner >= 5;
         },
         28 * 28 - 4 * 5 * 5},
        {"an L", 20, 20, [](int x, int y) { return x < 6 || y >= 14; }, 20 * 6 + 14 * 6},
        {"a ring: two of its sides", 16, 16, [](int x, int y) { return x < 3 || y < 3 || x >= 13 || y >= 13; }, 16 * 3 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<Box, 2> boxes = filledBoxes(c.w, c.h, c.filled);
        long held = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const Box p{x, y, x + 1, y + 1};
                const bool in = boxes[0].holds(p) && !boxes[0].empty() ? true : boxes[1].holds(p) && !boxes[1].empty();
                if (!in) continue;
                ++held;
                EXPECT_TRUE(c.filled(x, y)) << x << "," << y;
            }
        EXPECT_GE(held, c.least);
    }
}

TEST(Regions, InkBandsHoldEveryInkedPixelInAFewBoxes) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;   // '#' inked, '.' clear
        std::size_t most;
        std::vector<Box> expect;
    };
    const Case cases[] = {
        {"a stepped cloud, a box per step", {"..##..", ".####.", "######", "######"}, 4,
         {{2, 0, 4, 1}, {1, 1, 5, 2}, {0, 2, 6, 4}}},
        {"clear rows split it; a gap inside a row is spanned", {"#..#", "....", ".##."}, 4,
         {{0, 0, 4, 1}, {1, 2, 3, 3}}},
        {"past the most, the neighbours cheapest to join", {"..##..", ".####.", "######", "######"}, 2,
         {{1, 0, 5, 2}, {0, 2, 6, 4}}},
        {"clear all over", {"...", "..."}, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
        std::vector<std::uint32_t> px;
        for (const std::string& r : c.rows)
            for (char ch : r) px.push_back(ch == '#' ? 0x01FFFFFFu : 0x00FF00FFu);   // faint ink; clear magenta
        const std::vector<Box> bands = inkBands(px.data(), w, h, c.most);
        ASSERT_EQ(bands.size(), c.expect.size());
        for (std::size_t i = 0; i < bands.size(); ++i) EXPECT_EQ(bands[i], c.expect[i]) << i;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (c.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != '#') continue;
                const Box px{x, y, x + 1, y + 1};
                EXPECT_TRUE(std::any_of(bands.begin(), bands.end(), [&](const Box& b) { return b.holds(px); }))
                    << x << "," << y;
            }
    }
}

TEST(Regions, ShiftBandsHoldEveryPixelAMoveChangesAndLittleElse) {
    // Pictures as rows of letters: '.' clear (in any colour), another letter a colour of its own.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int dx, dy;
        long mostArea;   // what the boxes may hold at most, changed pixels included
    };
    const std::vector<std::string> flat = {"....aaaaaaaaaaaaaaaaaaaaaaaa....", "..aaaaaaaaaaaaaaaaaaaaaaaaaaaa..",
                                           "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                           "..cccccccccccccccccccccccccccc..", "....cccccccccccccccccccccccc...."};
    std::string ramp;
    for (int i = 0; i < 30; ++i) ramp += static_cast<char>('A' + i % 26);
    const Case cases[] = {
        // Flat rows sliding sideways change only at their two ends: well under half of it.
        {"flat rows, two to the right", flat, 2, 0, 34 * 6 / 2},
        {"flat rows, one to the left", flat, -1, 0, 33 * 6 / 2},
        // Every pixel unlike its neighbour: all of both places changes.
        {"a ramp, one to the right", {ramp, ramp, ramp}, 1, 0, 31 * 3},
        {"flat rows, down and across", flat, 1, 2, 33 * 8},
        {"stays put", flat, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
        std::vector<std::uint32_t> px;
        for (const std::string& r : c.rows)
            for (char ch : r) px.push_back(ch == '.' ? 0x00FF00FFu : 0xFF000000u | static_cast<std::uint32_t>(ch) * 40503u);
        const std::vector<Box> boxes = shiftBands(px.data(), w, h, c.dx, c.dy, 4);
        EXPECT_LE(boxes.size(), 4u);
        long area = 0;
        for (const Box& b : boxes) area += b.area();
        EXPECT_LE(area, c.mostArea);
        auto at = [&](int u, int v) -> std::uint32_t {
            if (u < 0 || v < 0 || u >= w || v >= h) return 0;
            const std::uint32_t p = px[static_cast<std::size_t>(v * w + u)];
            return p >> 24 ? p : 0;
        };
        int changed = 0;
        for (int v = -3; v < h + 3; ++v)
            for (int u = -3; u < w + 3; ++u) {
                if (at(u, v) == at(u - c.dx, v - c.dy)) continue;
                ++changed;
                const Box p{u, v, u + 1, v + 1};
                EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.holds(p); }))
                    << u << "," << v;
            }
        EXPECT_EQ(changed == 0, boxes.empty());
    }
}

} // namespace
} // namespace eng::sdl
