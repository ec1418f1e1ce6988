// The backend's arithmetic and tables, without a window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/sdl/fade_blend.h"
#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/huge_pages.h"
#include "engine/sdl/key_map.h"
#include "engine/sdl/regions.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sheet_blend.h"
#include "engine/sdl/view.h"
#include "engine/sdl/window_events.h"

namespace eng::sdl {
namespace {

TEST(Letterbox, FitsTheViewAndMapsPointsBack) {
    struct Case {
        const char* name;
        double w, h;
        ViewRect expect;
    };
    const Case cases[] = {
        {"same size", 832, 520, {0, 0, 832, 520}},
        {"twice", 1664, 1040, {0, 0, 1664, 1040}},
        {"wide window: bars left and right", 1920, 520, {544, 0, 832, 520}},
        {"tall window: bars above and below", 832, 1000, {0, 240, 832, 520}},
        {"smaller", 416, 400, {0, 70, 416, 260}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewRect r = letterbox(c.w, c.h);
        EXPECT_DOUBLE_EQ(r.x, c.expect.x);
        EXPECT_DOUBLE_EQ(r.y, c.expect.y);
        EXPECT_DOUBLE_EQ(r.w, c.expect.w);
        EXPECT_DOUBLE_EQ(r.h, c.expect.h);
        // The view's corners and centre come back as scene pixels.
        for (auto [sx, sy] : {std::pair{0.0, 0.0}, {832.0, 520.0}, {416.0, 260.0}}) {
            ScenePoint p = windowToScene(r, r.x + sx * r.w / 832, r.y + sy * r.h / 520);
            EXPECT_NEAR(p.x, sx, 1e-9);
            EXPECT_NEAR(p.y, sy, 1e-9);
        }
    }
}

TEST(Letterbox, PointsOnTheBarsLieOutsideTheScene) {
    ViewRect r = letterbox(1920, 520);
    EXPECT_LT(windowToScene(r, 10, 100).x, 0);
    EXPECT_GT(windowToScene(r, 1910, 100).x, 832);
}

TEST(Letterbox, AWindowWithNoAreaGivesNoView) {
    ViewRect r = letterbox(0, 520);
    EXPECT_EQ(r.w, 0);
    ScenePoint p = windowToScene(r, 5, 6);   // no division by zero
    EXPECT_EQ(p.x, 5);
}

// Steps due at the given times (ms) with a 60 Hz pacer.
std::vector<int> stepsAt(FramePacer& p, const std::vector<double>& times) {
    std::vector<int> out;
    for (double t : times) out.push_back(p.due(t));
    return out;
}

TEST(FramePacer, OneStepPerSixtiethOfASecond) {
    FramePacer p(60, 4, 1);
    p.start(1000);
    int total = 0;
    // A clock loop that wakes when told to: ten seconds give 600 steps, never two at once.
    double t = 1000;
    while (t < 11000) {
        int n = p.due(t);
        EXPECT_LE(n, 1);
        total += n;
        t += std::max(0.25, p.msUntilNext(t));
    }
    EXPECT_NEAR(total, 600, 1);
}

TEST(FramePacer, VsyncJitterNeverSkipsOrDoublesAStep) {
    // Presents return around every 16.67 ms, some a little early, some a little late.
    FramePacer p(60, 4, 4);
    p.start(0);
    std::vector<double> times;
    for (int k = 0; k < 600; ++k) times.push_back(k * (1000.0 / 60) + ((k % 3) - 1) * 1.5);
    for (int n : stepsAt(p, times)) EXPECT_EQ(n, 1);
}

TEST(FramePacer, AStallCatchesUpOnlyAFewSteps) {
    FramePacer p(60, 4, 1);
    p.start(0);
    EXPECT_EQ(p.due(0), 1);
    EXPECT_EQ(p.due(50), 3);        // 50 ms late: caught up
    EXPECT_EQ(p.due(5050), 4);      // a five-second stall: four steps, not three hundred
    EXPECT_GT(p.dropped(), 290);
    EXPECT_EQ(p.due(5051), 0);      // and a fresh schedule from there
    EXPECT_EQ(p.due(5050 + 17), 1);
}

TEST(FramePacer, NothingIsDueBeforeItsTime) {
    FramePacer p(60, 4, 1);
    p.start(100);
    EXPECT_EQ(p.due(100), 1);
    EXPECT_EQ(p.due(110), 0);
    EXPECT_NEAR(p.msUntilNext(110), 100 + 1000.0 / 60 - 1 - 110, 1e-9);
}

TEST(KeyMap, SdlKeysBecomeTheGameKeys) {
    struct Case { const char* sdlName; Key key; };
    // SDL key codes of letters and digits are their lower-case characters.
    const Case cases[] = {
        {"a", Key::A}, {"z", Key::Z}, {"0", Key::Digit0}, {"9", Key::Digit9},
    };
    for (const Case& c : cases) EXPECT_EQ(keyFromSdl(c.sdlName[0]), c.key) << c.sdlName;
    EXPECT_EQ(keyFromSdl('\r'), Key::Enter);
    EXPECT_EQ(keyFromSdl(' '), Key::Space);
    EXPECT_EQ(keyFromSdl('\b'), Key::Backspace);
    EXPECT_EQ(keyFromSdl(27), Key::Escape);
    EXPECT_EQ(keyFromSdl('A'), Key::None);   // SDL never sends upper case
    EXPECT_EQ(keyFromSdl('-'), Key::None);
}

TEST(KeyMap, NamesOfScriptedKeys) {
    struct Case { const char* name; Key key; };
    const Case cases[] = {
        {"Enter", Key::Enter}, {"return", Key::Enter}, {"SPACE", Key::Space}, {"Left", Key::Left},
        {"up", Key::Up},       {"Right", Key::Right},  {"down", Key::Down},    {"Backspace", Key::Backspace},
        {"Esc", Key::Escape},  {"a", Key::A},          {"Z", Key::Z},         {"7", Key::Digit7},
        {"F1", Key::F1},       {"f12", Key::F12},      {"Shift", Key::Shift}, {"ctrl", Key::Control},
        {"F13", Key::None},    {"", Key::None},        {"Enterr", Key::None}, {"F", Key::F},
    };
    for (const Case& c : cases) EXPECT_EQ(keyFromName(c.name), c.key) << '"' << c.name << '"';
}

TEST(SystemName, PlatformNamesBecomeOsTypes) {
    EXPECT_EQ(osTypeFromPlatformName("Windows"), OsType::Windows);
    EXPECT_EQ(osTypeFromPlatformName("Linux"), OsType::Linux);
    EXPECT_EQ(osTypeFromPlatformName("Mac OS X"), OsType::MacOs);
    EXPECT_EQ(osTypeFromPlatformName("Android"), OsType::Android);
    EXPECT_EQ(osTypeFromPlatformName("iOS"), OsType::Ios);
    EXPECT_EQ(osTypeFromPlatformName("Haiku"), OsType::Other);
}

TEST(PreferencePath, AnEmptyOrRelativeDataHomeCountsAsUnset) {
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("quabrix-home-" + std::to_string(::getpid()));
    fs::create_directories(home);
    const char* oldHome = std::getenv("HOME");
    const std::string keepHome = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);
    const std::string absolute = (home / "xdg").string();
    struct Case { bool set; std::string xdg; fs::path want; } cases[] = {
        {true, "", home / ".local/share/quabrix/Quabrix/"},
        {true, "relative/place", home / ".local/share/quabrix/Quabrix/"},
        {false, "", home / ".local/share/quabrix/Quabrix/"},
        {true, absolute, home / "xdg/quabrix/Quabrix/"},
    };
    for (const auto& c : cases) {
        if (c.set) setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(preferencePath("quabrix", "Quabrix"), c.want.string()) << (c.set ? c.xdg : "(unset)");
    }
    unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", keepHome.c_str(), 1);
    fs::remove_all(home);
}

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

// Frames at which SDL's pump runs, given what the window system had waiting in each.
std::vector<int> pumpedFrames(const std::function<int(int)>& waiting, int frames) {
    PumpGate gate;
    std::vector<int> at;
    for (int f = 0; f < frames; ++f)
        if (gate.pumpNow(waiting(f))) at.push_back(f);
    return at;
}

TEST(PumpGate, PumpsForAWhileAfterAnyEventAndNowAndThenWhenNothingComes) {
    const int busy = PumpGate::kBusyFrames, every = PumpGate::kAtLeastEvery;
    const int event = 200;
    const std::vector<int> at = pumpedFrames([&](int f) { return f == event ? 2 : 0; }, 400);
    auto pumped = [&](int f) { return std::find(at.begin(), at.end(), f) != at.end(); };
    for (int f = 0; f < busy; ++f) EXPECT_TRUE(pumped(f)) << "first frames, " << f;
    for (int f = event; f < event + busy; ++f) EXPECT_TRUE(pumped(f)) << "after the event, " << f;
    for (std::size_t k = 1; k < at.size(); ++k) EXPECT_LE(at[k] - at[k - 1], every) << "after " << at[k - 1];
    // Quiet, most frames go without: that is the point.
    EXPECT_EQ(std::count_if(at.begin(), at.end(), [&](int f) { return f >= event + busy; }),
              (400 - event - busy) / every);
}

TEST(PumpGate, PumpsEveryFrameWhenTheWindowSystemCannotBeAsked) {
    EXPECT_EQ(pumpedFrames([](int) { return -1; }, 100).size(), 100u);
}

} // namespace
} // namespace eng::sdl
