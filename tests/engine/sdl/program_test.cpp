// The quabrix program as a player or a script starts it: its options, its screenshots, and
// how it reports what it cannot use.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/sdl/test_support.h"
#include "game/app/command_line.h"

namespace fs = std::filesystem;

namespace {

// Runs the built quabrix program through the shell and checks its exit status, its printed text
// and the files it leaves behind. Command lines go through one helper that adds a headless SDL
// environment and a time limit, then a second that collects output and status into one result. The
// fixture gives each test its own scratch folder, which also holds the save folder, so runs share
// no state. One test forks and execs the program itself, because it has to signal it while it
// runs. The last test calls the input script parser directly, with no process started.
struct Outcome {
    int status = -1;
    std::string output;   // stdout and stderr together
};

// Only stdout comes through the pipe, so a command that wants stderr in the result must end in
// 2>&1. The pipe is read to its end before pclose waits, since a child with a full pipe would
// never exit. Status stays -1 when popen fails or the shell is ended by a signal.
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

// `env` comes after the defaults, and the later assignment wins: SDL_AUDIODRIVER=no-such-driver
// replaces dummy. A hung program gets SIGTERM after 120 seconds and SIGKILL 5 seconds later, so it
// shows up as a wrong status instead of blocking the suite. The shell splits `args` at spaces.
Outcome quabrix(const std::string& args, const std::string& env = "") {
    return capture("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_NO_SIGNAL_HANDLERS=1 " + env +
                   " timeout -k 5 120 " QUABRIX_PROGRAM " " + args + " 2>&1");
}

// Moves on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto i = text.find(what); i != std::string::npos; i = text.find(what, i + 1)) ++n;
    return n;
}

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() {
        // Process id and test name together keep tests running in parallel out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("quabrix-program-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left a folder behind; its saves must not
        // leak into this run.
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
    }
    ~ProgramTest() override { fs::remove_all(dir); }
    // Starts with a space so that it can be appended straight to other arguments.
    std::string save() const { return " --save-dir " + (dir / "save").string(); }
    fs::path dir;
};

TEST_F(ProgramTest, CommandLineAnswers) {
    struct Case {
        const char* args;
        int status;
        const char* says;
    };
    // `says` is a fragment that must appear somewhere in the output. Answers such as --help exit
    // with 0, refusals with 2.
    const Case cases[] = {
        {"--help", 0, "--screenshot FILE"},
        {"--help", 0, "4-13 level-select\npages 1-10, 14 tutorial picture, 15-16 empty, 17-116 levels 1-100"},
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
        // The case's arguments go last, so a bare "--scale" has nothing after it that could be
        // taken as its value.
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
    // At scale 1 the picture is 832 by 520, and --scale 2 doubles both sides. The click at 416:260
    // is the middle of the unscaled window.
    const Case cases[] = {
        {"--frames 30", 832, 520},
        {"--frames 3 --scale 2", 1664, 1040},
        {"--scene 2 --frames 90 --keys 30:Enter,40:Right:5,60:click:416:260", 832, 520},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        fs::path png = dir / "shot.png";
        // Without this, a run that wrote nothing would pass on the picture left by the previous
        // case.
        fs::remove(png);
        Outcome r = quabrix(std::string(c.args) + " --screenshot " + png.string() + save());
        EXPECT_EQ(r.status, 0) << r.output;
        eng::sdl::testing::Image img = eng::sdl::testing::readPng(png.string());
        EXPECT_EQ(img.width, c.width);
        EXPECT_EQ(img.height, c.height);
        // Something was drawn: not one flat colour.
        bool varied = false;
        // Compares with the first pixel and stops at the first that differs. An empty picture
        // never enters the loop, so `varied` stays false and the check fails.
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

// Processor time the process has used so far, in clock ticks; -1 once it is gone. `asleep`
// tells whether its main thread is sleeping now, not merely waiting for a processor.
long cpuTicks(pid_t pid, bool* asleep = nullptr) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the program's name in brackets, which may itself hold spaces or
    // brackets, so counting starts after the last one. A file that could not be opened gives empty
    // text and ends in -1.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    // Skips the bracket and the space after it, so the first word read is field 3, the process
    // state.
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        // A zombie has exited but still has its entry until the parent waits for it; here that
        // counts as gone.
        if (i == 3 && f == "Z") return -1;
        if (i == 3 && asleep) *asleep = f == "S";
        if (i == 14) utime = std::atol(f.c_str());
        if (i == 15) stime = std::atol(f.c_str());
    }
    return utime + stime;
}

// The reset question asked from the main menu, and the program told to stop while it is up:
// it ends at once, with status 0, and the save is as it was.
TEST_F(ProgramTest, StoppedWhileTheQuestionIsUpItEndsCleanlyWithTheSaveKept) {
    const fs::path saveFile = dir / "save" / "SaveGame.sav";
    const std::string saved = "[Levels]\nLevel1=2\nLevel2=1\n[preferencias]\nidioma=portugues\ntutorial=false\n";
    // The temporary stream closes at the end of this statement, so the save is fully on disk
    // before the fork.
    std::ofstream(saveFile) << saved;
    const fs::path out = dir / "out.txt";
    const std::string saveDir = (dir / "save").string(), shot = (dir / "end.png").string(), outPath = out.string();
    // The menu stands by frame 200: New game at 230. Run as fast as it goes, so only the
    // question can make it wait.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // At 0 SDL installs its own handlers, which turn SIGTERM into a quit event; the other runs
        // here set 1.
        setenv("SDL_NO_SIGNAL_HANDLERS", "0", 1);   // as a player's program runs
        // Output goes to a file because the parent polls and does not read meanwhile; a pipe could
        // fill and stall the child. Both descriptors share one file offset, so stdout and stderr
        // do not overwrite each other.
        const int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        execl(QUABRIX_PROGRAM, QUABRIX_PROGRAM, "--save-dir", saveDir.c_str(), "--scene", "2", "--frames", "5000",
              "--bench-startup", "--screenshot", shot.c_str(), "--keys", "220:Down,230:Enter", static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and stdio buffers copied from
        // the test process.
        _exit(127);
    }
    // Waiting for the player, the program all but sleeps: two quiet spells in a row (a
    // program starved of processors is quiet too, but not asleep).
    using namespace std::chrono_literals;
    int quiet = 0;
    long before = cpuTicks(pid);
    // Waits at most 300 times 300 ms, 90 seconds, and stops early once the process is gone.
    for (int i = 0; i < 300 && quiet < 2 && before >= 0; ++i) {
        std::this_thread::sleep_for(300ms);
        bool asleep = false;
        const long now = cpuTicks(pid, &asleep);
        // Ticks of 500, 502 and 503 while asleep make two quiet spells; a spell that uses more
        // than 4 ticks, or finds the process awake, sets the count back to 0.
        quiet = now >= 0 && asleep && now - before <= 4 ? quiet + 1 : 0;
        before = now;
    }
    EXPECT_EQ(quiet, 2) << "the program never waited for an answer";
    // The child has not been waited for yet, so its id cannot have passed to another process, even
    // if it has already exited.
    kill(pid, SIGTERM);
    int status = 0;
    pid_t done = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, which allows it about 10 seconds
    // to end.
    for (int i = 0; i < 200 && done == 0; ++i) {
        done = waitpid(pid, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(50ms);
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the program did not end on SIGTERM";
    }
    std::ifstream in(out);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    // Ended in the frame that asked, or the one after: not the 5000 it was given.
    const auto steps = output.find("steps=");
    ASSERT_NE(steps, std::string::npos) << output;
    // Skips the six characters of "steps="; atoi then stops at the first character that is not a
    // digit.
    const int ran = std::atoi(output.c_str() + steps + 6);
    EXPECT_GE(ran, 230) << output;
    EXPECT_LE(ran, 233) << output;
    std::ifstream kept(saveFile);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), saved);
}

TEST_F(ProgramTest, AnUnwritableSaveFolderWarnsOnceAndPlayGoesOn) {
    // A file where the folder should be: nothing can be saved there.
    fs::path blocked = dir / "blocked";
    // A regular file in the path makes creating a folder below it fail even for root, which
    // permission bits would not.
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
    // Works on the copy, so the source data stays intact. The leading newline puts the bad text on
    // a line of its own.
    std::ofstream(data / "settings.txt", std::ios::app) << "\nthis line has no equals sign\n";
    Outcome r = quabrix("--frames 1" + save(), "QUABRIX_DATA_DIR=" + data.string());
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("settings.txt:"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, AMissingAssetIsNamed) {
    fs::path assets = dir / "assets";
    fs::copy(QUABRIX_BUILT_ASSETS, assets, fs::copy_options::recursive);
    std::string victim;
    // Takes whichever sprite the iterator gives first, and leaves the loop at once because the
    // folder has just changed under it. An empty folder leaves `victim` empty, which the assertion
    // below catches.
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
    // Installs from the existing build tree into the scratch folder. The output is thrown away, so
    // only the exit status tells of a failure.
    std::string install = "cmake --install \"" QUABRIX_BUILD_TREE "\" --prefix \"" + prefix.string() + "\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0);
    for (const char* p : {"bin/quabrix", "share/quabrix/data/settings.txt", "share/quabrix/assets/sprites.txt",
                          "share/applications/quabrix.desktop", "share/icons/hicolor/256x256/apps/quabrix.png"})
        EXPECT_TRUE(fs::exists(prefix / p)) << p;
    // Run from elsewhere, with no folder named to it.
    auto run = [&](const std::string& args) {
        // Starting in / with both folder variables unset leaves neither the working directory nor
        // the caller's environment to lead the program to its files.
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
    // The full path is looked for, since the bare file name would also match a copy read from
    // somewhere else.
    EXPECT_NE(r.output.find((prefix / "share/quabrix/data/settings.txt").string()), std::string::npos) << r.output;
}

TEST(InputScript, TapsHoldsAndClicksInFrameOrder) {
    using quabrix::app::ScriptedInput;
    std::vector<ScriptedInput> got;
    // The entries are given out of order and come back sorted by frame. A tap becomes a press and
    // a release one frame later (10 and 11), a hold of 5 from frame 40 releases at 45, and a click
    // is a single entry: five in all.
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
    // An empty return means the script was accepted, and any other text is the complaint. The list
    // covers missing and extra parts, a hold of 0, unknown keys and numbers out of range.
    for (const char* bad : {"x:Enter", "5", "5:click:1", "5:Enter:0", "5:Enter:2:3", "5:click:a:b",
                            "5:F99999999999", "5:F13", "1000000000001:A", "5:A:1000000000001",
                            "5:click:0:-1000001"})
        EXPECT_NE(quabrix::app::parseInputScript(bad, got), "") << bad;
}

} // namespace
