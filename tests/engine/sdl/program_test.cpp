// The quabrix program as a player or a script starts it: its options, its screenshots, and
// how it reports what it cannot use.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/sdl/test_support.h"
#include "game/app/command_line.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string output;   // stdout and stderr together
};

Outcome capture(const std::string& cmd) {
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

Outcome quabrix(const std::string& args, const std::string& env = "") {
    return capture("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_NO_SIGNAL_HANDLERS=1 " + env +
                   " timeout -k 5 120 " QUABRIX_PROGRAM " " + args + " 2>&1");
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto i = text.find(what); i != std::string::npos; i = text.find(what, i + 1)) ++n;
    return n;
}

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() {
        dir = fs::temp_directory_path() / ("quabrix-program-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
    }
    ~ProgramTest() override { fs::remove_all(dir); }
    std::string save() const { return " --save-dir " + (dir / "save").string(); }
    fs::path dir;
};

TEST_F(ProgramTest, CommandLineAnswers) {
    struct Case {
        const char* args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"--help", 0, "--screenshot FILE"},
        {"--version", 0, "quabrix 1."},
        {"--frobnicate", 2, "unknown option \"--frobnicate\""},
        {"extra", 2, "unknown option \"extra\""},
        {"--scale", 2, "--scale needs a value"},
        {"--scale 0", 2, "--scale takes a whole number from 1 to 8"},
        {"--scale=abc", 2, "not \"abc\""},
        {"--frames -3", 2, "--frames takes a whole number"},
        {"--keys 0:Enter", 2, "frames from 1"},
        {"--keys 5:Hyper", 2, "unknown key \"Hyper\""},
        // Numbers whose sum or conversion would overflow are refused where they are read.
        {"--keys 9223372036854775807:A", 2, "--keys: \"9223372036854775807:A\": the frame is out of range"},
        {"--keys 1:A:9223372036854775807", 2, "--keys: \"1:A:9223372036854775807\": the hold is out of range"},
        {"--keys 1:click:1e60:0", 2, "--keys: \"1:click:1e60:0\": the click is out of range"},
        {"--help=yes", 2, "--help takes no value"},
        {"--scene 9999 --frames 1", 2, "there is no scene 9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = quabrix(save() + " " + c.args);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

TEST_F(ProgramTest, ScreenshotsAreWrittenAtTheWindowsSize) {
    struct Case {
        const char* args;
        int width, height;
    };
    const Case cases[] = {
        {"--frames 30", 832, 520},
        {"--frames 3 --scale 2", 1664, 1040},
        {"--scene 2 --frames 90 --keys 30:Enter,40:Right:5,60:click:416:260", 832, 520},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        fs::path png = dir / "shot.png";
        fs::remove(png);
        Outcome r = quabrix(std::string(c.args) + " --screenshot " + png.string() + save());
        EXPECT_EQ(r.status, 0) << r.output;
        eng::sdl::testing::Image img = eng::sdl::testing::readPng(png.string());
        EXPECT_EQ(img.width, c.width);
        EXPECT_EQ(img.height, c.height);
        // Something was drawn: not one flat colour.
        bool varied = false;
        for (std::size_t i = 1; i < img.pixels.size() && !varied; ++i) varied = !(img.pixels[i] == img.pixels[0]);
        EXPECT_TRUE(varied);
    }
}

TEST_F(ProgramTest, RunsThroughSeveralScenesAndEndsCleanly) {
    for (int scene : {0, 1, 2, 3, 17}) {
        SCOPED_TRACE(scene);
        Outcome r = quabrix("--scene " + std::to_string(scene) + " --frames 60 --bench-startup" + save());
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("bench: first_frame_ns="), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("steps=60"), std::string::npos) << r.output;
    }
}

TEST_F(ProgramTest, AnUnwritableSaveFolderWarnsOnceAndPlayGoesOn) {
    // A file where the folder should be: nothing can be saved there.
    fs::path blocked = dir / "blocked";
    std::ofstream(blocked) << "in the way";
    Outcome r = quabrix("--frames 200 --keys 10:Enter,30:Enter,60:Enter --save-dir " + (blocked / "saves").string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(count(r.output, "warning:"), 1) << r.output;
    EXPECT_NE(r.output.find((blocked / "saves").string()), std::string::npos) << r.output;
}

TEST_F(ProgramTest, WithoutASoundDeviceThePlayGoesOnSilently) {
    Outcome r = quabrix("--frames 120" + save(), "SDL_AUDIODRIVER=no-such-driver");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(count(r.output, "warning:"), 1) << r.output;
    EXPECT_NE(r.output.find("no sound device"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, DamagedGameDataIsNamed) {
    fs::path data = dir / "data";
    fs::copy(QUABRIX_SOURCE_DATA, data, fs::copy_options::recursive);
    std::ofstream(data / "settings.txt", std::ios::app) << "\nthis line has no equals sign\n";
    Outcome r = quabrix("--frames 1" + save(), "QUABRIX_DATA_DIR=" + data.string());
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("settings.txt:"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, AMissingAssetIsNamed) {
    fs::path assets = dir / "assets";
    fs::copy(QUABRIX_BUILT_ASSETS, assets, fs::copy_options::recursive);
    std::string victim;
    for (const auto& e : fs::directory_iterator(assets / "sprites")) {
        victim = e.path().filename().string();
        fs::remove(e.path());
        break;
    }
    ASSERT_FALSE(victim.empty());
    Outcome r = quabrix("--frames 1" + save(), "QUABRIX_ASSET_DIR=" + assets.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("missing asset"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(victim), std::string::npos) << r.output;
}

TEST_F(ProgramTest, TheInstalledProgramFindsItsDataAndAssets) {
    fs::path prefix = dir / "prefix";
    std::string install = "cmake --install \"" QUABRIX_BUILD_TREE "\" --prefix \"" + prefix.string() + "\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0);
    for (const char* p : {"bin/quabrix", "share/quabrix/data/settings.txt", "share/quabrix/assets/sprites.txt",
                          "share/applications/quabrix.desktop", "share/icons/hicolor/256x256/apps/quabrix.png"})
        EXPECT_TRUE(fs::exists(prefix / p)) << p;
    // Run from elsewhere, with no folder named to it.
    auto run = [&](const std::string& args) {
        return capture("cd / && env -u QUABRIX_DATA_DIR -u QUABRIX_ASSET_DIR SDL_VIDEODRIVER=dummy "
                       "SDL_AUDIODRIVER=dummy SDL_NO_SIGNAL_HANDLERS=1 timeout -k 5 60 \"" +
                       (prefix / "bin/quabrix").string() + "\" " + args + save() + " 2>&1");
    };
    fs::path png = dir / "installed.png";
    Outcome r = run("--frames 2 --screenshot " + png.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(eng::sdl::testing::readPng(png.string()).width, 832);
    // The installed settings are the ones read: damage them and it says so.
    std::ofstream(prefix / "share/quabrix/data/settings.txt", std::ios::app) << "\nno equals sign here\n";
    r = run("--frames 1");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find((prefix / "share/quabrix/data/settings.txt").string()), std::string::npos) << r.output;
}

TEST(InputScript, TapsHoldsAndClicksInFrameOrder) {
    using quabrix::app::ScriptedInput;
    std::vector<ScriptedInput> got;
    ASSERT_EQ(quabrix::app::parseInputScript("40:Right:5, 10:Enter,20:click:100:50.5", got), "");
    ASSERT_EQ(got.size(), 5u);
    auto is = [](const ScriptedInput& s, std::int64_t frame, ScriptedInput::Kind kind) {
        return s.frame == frame && s.kind == kind;
    };
    EXPECT_TRUE(is(got[0], 10, ScriptedInput::KeyDown) && got[0].key == eng::Key::Enter);
    EXPECT_TRUE(is(got[1], 11, ScriptedInput::KeyUp));
    EXPECT_TRUE(is(got[2], 20, ScriptedInput::Click) && got[2].x == 100 && got[2].y == 50.5);
    EXPECT_TRUE(is(got[3], 40, ScriptedInput::KeyDown) && got[3].key == eng::Key::Right);
    EXPECT_TRUE(is(got[4], 45, ScriptedInput::KeyUp));
    for (const char* bad : {"x:Enter", "5", "5:click:1", "5:Enter:0", "5:Enter:2:3", "5:click:a:b",
                            "5:F99999999999", "5:F13", "1000000000001:A", "5:A:1000000000001",
                            "5:click:0:-1000001"})
        EXPECT_NE(quabrix::app::parseInputScript(bad, got), "") << bad;
}

} // namespace
