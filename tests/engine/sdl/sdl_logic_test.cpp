// The backend's arithmetic and tables, without a window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/key_map.h"
#include "engine/sdl/sdl_platform.h"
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
    // The view takes the smaller of the two scales and is centred in what is left. For 416x400
    // that is 0.5, giving 416x260 with (400 - 260) / 2 = 70 above it.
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
            // Places the scene point in the window by its share of the view, then maps it back. In
            // the 416x400 window the centre (416, 260) goes to (208, 200) and must return.
            ScenePoint p = windowToScene(r, r.x + sx * r.w / 832, r.y + sy * r.h / 520);
            EXPECT_NEAR(p.x, sx, 1e-9);
            EXPECT_NEAR(p.y, sy, 1e-9);
        }
    }
}

TEST(Letterbox, PointsOnTheBarsLieOutsideTheScene) {
    ViewRect r = letterbox(1920, 520);
    // Points are not clamped to the scene. The left bar is 544 wide at scale 1, so x 10 becomes
    // -534, and 1910 becomes 1366, beyond 832.
    EXPECT_LT(windowToScene(r, 10, 100).x, 0);
    EXPECT_GT(windowToScene(r, 1910, 100).x, 832);
}

TEST(Letterbox, AWindowWithNoAreaGivesNoView) {
    ViewRect r = letterbox(0, 520);
    EXPECT_EQ(r.w, 0);
    // With a view of zero width there is no scale to divide by, so the point comes back as it was
    // given.
    ScenePoint p = windowToScene(r, 5, 6);   // no division by zero
    EXPECT_EQ(p.x, 5);
}

// Steps due at the given times (ms) with a 60 Hz pacer.
std::vector<int> stepsAt(FramePacer& p, const std::vector<double>& times) {
    std::vector<int> out;
    // Each call moves the pacer's schedule on, so the times have to be given in order and each is
    // asked for once.
    for (double t : times) out.push_back(p.due(t));
    return out;
}

TEST(FramePacer, OneStepPerSixtiethOfASecond) {
    // The arguments are the steps per second, the most steps one call may hand out, and how many
    // milliseconds early a step may be taken.
    FramePacer p(60, 4, 1);
    p.start(1000);
    int total = 0;
    // A clock loop that wakes when told to: ten seconds give 600 steps, never two at once.
    double t = 1000;
    while (t < 11000) {
        int n = p.due(t);
        EXPECT_LE(n, 1);
        total += n;
        // The wait is at least 0.25 ms, so the loop moves on even when the pacer says that no wait
        // is left.
        t += std::max(0.25, p.msUntilNext(t));
    }
    // One step either way is allowed, as the first and last steps fall on the edges of the ten
    // seconds.
    EXPECT_NEAR(total, 600, 1);
}

TEST(FramePacer, VsyncJitterNeverSkipsOrDoublesAStep) {
    // Presents return around every 16.67 ms, some a little early, some a little late.
    FramePacer p(60, 4, 4);
    p.start(0);
    std::vector<double> times;
    // The offsets run -1.5, 0, +1.5, so gaps are about 18.17 ms twice and then 13.67 ms. The early
    // ones stay within the 4 ms allowed, and even the first call, at -1.5, gives its step.
    for (int k = 0; k < 600; ++k) times.push_back(k * (1000.0 / 60) + ((k % 3) - 1) * 1.5);
    for (int n : stepsAt(p, times)) EXPECT_EQ(n, 1);
}

TEST(FramePacer, AStallCatchesUpOnlyAFewSteps) {
    FramePacer p(60, 4, 1);
    p.start(0);
    EXPECT_EQ(p.due(0), 1);
    // Steps fell due at about 16.7, 33.3 and 50 ms, three in all and under the limit of four.
    EXPECT_EQ(p.due(50), 3);        // 50 ms late: caught up
    // About 300 steps fell due during the stall. Four are handed out and the rest are counted as
    // dropped, not saved for later calls.
    EXPECT_EQ(p.due(5050), 4);      // a five-second stall: four steps, not three hundred
    EXPECT_GT(p.dropped(), 290);
    EXPECT_EQ(p.due(5051), 0);      // and a fresh schedule from there
    // The new schedule starts at 5050, so the next step belongs at about 5066.7. At 5051 it is too
    // early, and at 5067 it is due.
    EXPECT_EQ(p.due(5050 + 17), 1);
}

TEST(FramePacer, NothingIsDueBeforeItsTime) {
    FramePacer p(60, 4, 1);
    p.start(100);
    EXPECT_EQ(p.due(100), 1);
    EXPECT_EQ(p.due(110), 0);
    // The next step belongs at 116.67 and may be taken 1 ms early, so from 110 the wait is about
    // 5.67 ms.
    EXPECT_NEAR(p.msUntilNext(110), 100 + 1000.0 / 60 - 1 - 110, 1e-9);
}

TEST(KeyMap, SdlKeysBecomeTheGameKeys) {
    struct Case { const char* sdlName; Key key; };
    // SDL key codes of letters and digits are their lower-case characters.
    const Case cases[] = {
        {"a", Key::A}, {"z", Key::Z}, {"0", Key::Digit0}, {"9", Key::Digit9},
    };
    // Each of these names is one character long, and that character is itself the key code passed
    // in.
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
    // Names match in either case and only as a whole: "Enterr" and "F13" give no key, while "F"
    // alone is the letter and not an unfinished function key.
    for (const Case& c : cases) EXPECT_EQ(keyFromName(c.name), c.key) << '"' << c.name << '"';
}

TEST(SystemName, PlatformNamesBecomeOsTypes) {
    // The names are those SDL reports for its platforms. One that is not in the table must give
    // Other instead of failing.
    EXPECT_EQ(osTypeFromPlatformName("Windows"), OsType::Windows);
    EXPECT_EQ(osTypeFromPlatformName("Linux"), OsType::Linux);
    EXPECT_EQ(osTypeFromPlatformName("Mac OS X"), OsType::MacOs);
    EXPECT_EQ(osTypeFromPlatformName("Android"), OsType::Android);
    EXPECT_EQ(osTypeFromPlatformName("iOS"), OsType::Ios);
    EXPECT_EQ(osTypeFromPlatformName("Haiku"), OsType::Other);
}

TEST(PreferencePath, AnEmptyOrRelativeDataHomeCountsAsUnset) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const fs::path home = fs::temp_directory_path() / ("quabrix-home-" + std::to_string(::getpid()));
    fs::create_directories(home);
    const char* oldHome = std::getenv("HOME");
    // Copied before HOME is set below, as that may change the text behind the pointer; the pointer
    // itself is kept only to tell whether HOME was set.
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
        // Compared as text, not as paths, so the closing slash counts: callers can add a file name
        // straight to the result.
        EXPECT_EQ(preferencePath("quabrix", "Quabrix"), c.want.string()) << (c.set ? c.xdg : "(unset)");
    }
    unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", keepHome.c_str(), 1);
    fs::remove_all(home);
}

// Frames at which SDL's pump runs, given what the window system had waiting in each.
std::vector<int> pumpedFrames(const std::function<int(int)>& waiting, int frames) {
    // One gate serves the whole run, since its answer for a frame depends on what earlier frames
    // had waiting.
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
    // Nothing is waiting in these frames, so a new gate has to begin as if an event had just come.
    for (int f = 0; f < busy; ++f) EXPECT_TRUE(pumped(f)) << "first frames, " << f;
    for (int f = event; f < event + busy; ++f) EXPECT_TRUE(pumped(f)) << "after the event, " << f;
    // Checks the gap between each pump and the one before it, so a quiet stretch never goes longer
    // than the limit without a pump.
    for (std::size_t k = 1; k < at.size(); ++k) EXPECT_LE(at[k] - at[k - 1], every) << "after " << at[k - 1];
    // Quiet, most frames go without: that is the point.
    EXPECT_EQ(std::count_if(at.begin(), at.end(), [&](int f) { return f >= event + busy; }),
              (400 - event - busy) / every);
}

TEST(PumpGate, PumpsEveryFrameWhenTheWindowSystemCannotBeAsked) {
    // A count of -1 means that the number waiting is unknown. Skipping a pump could then delay
    // input, so all 100 frames pump.
    EXPECT_EQ(pumpedFrames([](int) { return -1; }, 100).size(), 100u);
}

} // namespace
} // namespace eng::sdl
