// The quabrix program started on game data that was damaged after installing it: each
// break is named with its file (and line, where it has one), the program stops with the
// status for it, and the player's save is left exactly as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// How one run of the program ended. The status stays -1 when it could not be started or did not
// exit normally.
struct Outcome {
    int status = -1;
    std::string output;
};

Outcome run(const std::string& cmd) {
    // Standard error is merged into standard output, so one string holds whatever the program
    // printed. The pipe is drained to its end before pclose, since a full pipe would block the
    // child and its exit would never come.
    Outcome r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Adds a line at the end of a text file; returns its line number.
int appendLine(const fs::path& file, const std::string& line) {
    std::string text = readAll(file);
    // Without this a last line lacking its newline would fuse with the added one. For the text
    // "a\nb" the newline is added first, two newlines are counted, and the new line is number 3.
    if (!text.empty() && text.back() != '\n') text += '\n';
    int number = 1;
    for (char c : text) number += c == '\n';
    std::ofstream(file, std::ios::binary) << text << line << '\n';
    return number;
}

// Replaces character `column` (from 1) of line `line` (from 1).
void replaceChar(const fs::path& file, int line, int column, char c) {
    std::string text = readAll(file);
    std::size_t at = 0;
    for (int l = 1; l < line; ++l) at = text.find('\n', at) + 1;
    text[at + static_cast<std::size_t>(column - 1)] = c;
    std::ofstream(file, std::ios::binary) << text;
}

// Replaces the first line that starts with `start`; returns its line number (0: none).
int replaceLine(const fs::path& file, const std::string& start, const std::string& line) {
    std::istringstream lines(readAll(file));
    std::string text, l;
    int n = 0, found = 0;
    while (std::getline(lines, l)) {
        ++n;
        // rfind with position 0 tests only the start of the line, so this is a prefix match. Later
        // lines with the same prefix are kept as they are.
        if (!found && l.rfind(start, 0) == 0) {
            found = n;
            l = line;
        }
        text += l + "\n";
    }
    std::ofstream(file, std::ios::binary) << text;
    return found;
}

// The first file (by name) of an asset subfolder, as its manifest names it.
std::string firstIn(const fs::path& dir) {
    // A folder is iterated in no fixed order, so the smallest name is taken to make the same file
    // the victim in each run. Licence files are passed over. A folder with nothing else gives an
    // empty string.
    std::string best;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.find("LICENSE") != std::string::npos) continue;
        if (best.empty() || name < best) best = name;
    }
    return best;
}

// The test's own copies of the game data and the assets; a break must change files only under
// these two.
struct Folders {
    fs::path data, assets;
};

// One way to damage the copy, with the exit status expected for it. In the table below, breaks
// under the data folder expect 2 and breaks under the assets folder expect 1.
struct Break {
    const char* name;
    int status;
    // Breaks the copy; returns what the message must say (file, and line where there is one).
    std::function<std::string(const Folders&)> apply;
};

// The name of an entry becomes part of the test's name and of its temporary folder, so it must be
// unique and made of letters and digits. Each apply builds its expected text from the paths of the
// copy, since the message has to name the very file that was damaged.
const Break kBreaks[] = {
    {"SettingsLineWithoutEquals", 2,
     [](const Folders& f) {
         int n = appendLine(f.data / "settings.txt", "this line has no equals sign");
         return (f.data / "settings.txt").string() + ":" + std::to_string(n) + ":";
     }},
    {"SettingsEmptyKey", 2,
     [](const Folders& f) {
         // The value is a well-formed https address, so the empty key is the only thing wrong with
         // the line.
         int n = appendLine(f.data / "settings.txt", " = https://example.org/");
         return (f.data / "settings.txt").string() + ":" + std::to_string(n) + ":";
     }},
    {"SettingsAddressThatIsNotHttps", 2,
     [](const Folders& f) {
         int n = replaceLine(f.data / "settings.txt", "storePage", "storePage = http://example.org/store");
         return (f.data / "settings.txt").string() + ":" + std::to_string(n) +
                ": \"storePage\" is not an https address: http://example.org/store";
     }},
    {"SettingsIsAFolder", 2,
     [](const Folders& f) {
         // The file has to go first, because a folder cannot be created at a path that is taken.
         fs::remove(f.data / "settings.txt");
         fs::create_directory(f.data / "settings.txt");
         return (f.data / "settings.txt").string() + ": is a folder, not a file";
     }},
    {"SettingsIsAPipe", 2,
     [](const Folders& f) {
         // Opening a pipe for reading normally blocks until somebody writes to it. A program that
         // opened this one without looking at its kind would hang until the time limit in start().
         fs::remove(f.data / "settings.txt");
         ::mkfifo((f.data / "settings.txt").c_str(), 0644);
         return (f.data / "settings.txt").string() + ": is a pipe, not a file";
     }},
    {"LegendIsADevice", 2,
     [](const Folders& f) {
         const fs::path file = f.data / "scenes" / "legend.txt";
         fs::remove(file);
         fs::create_symlink("/dev/zero", file);
         return file.string() + ":0: is a device, not a file";
     }},
    {"LevelSizeOutOfRange", 2,
     [](const Folders& f) {
         const fs::path file = f.data / "scenes" / "room_level3.txt";
         int n = replaceLine(file, "size", "size 2600000 2600000");
         return file.string() + ":" + std::to_string(n) + ": size 2600000 is out of range";
     }},
    {"LevelPlacementOutOfRange", 2,
     [](const Folders& f) {
         const fs::path file = f.data / "scenes" / "room_level4.txt";
         // 2147483648 is one more than the largest 32-bit signed integer.
         int n = appendLine(file, "place oMusica 2147483648 0");
         return file.string() + ":" + std::to_string(n) + ": position 2147483648 is out of range";
     }},
    {"SpriteManifestSheetTooLarge", 1,
     [](const Folders& f) {
         // 46341 is the smallest side whose square, 2147488281, exceeds the 32-bit signed limit of
         // 2147483647; each side alone is an ordinary number.
         int n = appendLine(f.assets / "sprites.txt", "sPlayer 8 46341 46341 0 0 3 sprites/sPlayer.png");
         return (f.assets / "sprites.txt").string() + ":" + std::to_string(n) + ": sprite sPlayer: width and height";
     }},
    {"SpriteManifestTwoBillionFrames", 1,
     [](const Folders& f) {
         // The frame count itself fits in 32 bits, but two billion frames of 52 pixels make a
         // width of 104 billion.
         int n = appendLine(f.assets / "sprites.txt", "sPlayer 2000000000 52 52 0 0 3 sprites/sPlayer.png");
         return (f.assets / "sprites.txt").string() + ":" + std::to_string(n) + ": sprite sPlayer: frames";
     }},
    {"LevelWithAnUnknownObject", 2,
     [](const Folders& f) {
         const fs::path file = f.data / "scenes" / "room_level7.txt";
         int n = appendLine(file, "place oNadaDisso 0 0");
         return file.string() + ":" + std::to_string(n) + ": unknown object type oNadaDisso";
     }},
    {"LevelWithAnUnknownCell", 2,
     [](const Folders& f) {
         const fs::path file = f.data / "scenes" / "room_level9.txt";
         std::istringstream lines(readAll(file));
         std::string line;
         int n = 0, grid = 0;
         while (std::getline(lines, line) && !grid) {
             ++n;
             if (line == "grid") grid = n + 1;
         }
         replaceChar(file, grid, 4, '?');
         return file.string() + ":" + std::to_string(grid) + ":";
     }},
    {"LegendWithABrokenLine", 2,
     [](const Folders& f) {
         const fs::path file = f.data / "scenes" / "legend.txt";
         int n = appendLine(file, "Q");
         return file.string() + ":" + std::to_string(n) + ":";
     }},
    {"MissingSpriteSheet", 1,
     [](const Folders& f) {
         std::string victim = firstIn(f.assets / "sprites");
         // The entry is a symbolic link made by SetUp, so removing it leaves the built asset it
         // points to untouched.
         fs::remove(f.assets / "sprites" / victim);
         return "missing asset: " + (f.assets / "sprites" / victim).string();
     }},
    {"MissingSound", 1,
     [](const Folders& f) {
         std::string victim = firstIn(f.assets / "sounds");
         fs::remove(f.assets / "sounds" / victim);
         return "missing asset: " + (f.assets / "sounds" / victim).string();
     }},
    {"MissingFont", 1,
     [](const Folders& f) {
         std::string victim = firstIn(f.assets / "fonts");
         fs::remove(f.assets / "fonts" / victim);
         return "missing asset: " + (f.assets / "fonts" / victim).string();
     }},
    {"SpriteManifestWithABrokenLine", 1,
     [](const Folders& f) {
         int n = appendLine(f.assets / "sprites.txt", "sBroken two frames");
         return (f.assets / "sprites.txt").string() + ":" + std::to_string(n);
     }},
    {"MissingSoundManifest", 1,
     [](const Folders& f) {
         // The manifests are real copies in this folder, so the built one stays in place.
         fs::remove(f.assets / "sounds.txt");
         return (f.assets / "sounds.txt").string();
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the name; otherwise it would show
// the raw bytes of the struct.
void PrintTo(const Break& b, std::ostream* os) { *os << b.name; }

// Gives each break a private installation and save folder, built afresh before the test and
// deleted after it.
class GameData : public ::testing::TestWithParam<Break> {
protected:
    void SetUp() override {
        // The process id and the case name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("quabrix-data-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        folders = {dir / "data", dir / "assets"};
        // A real copy, not links: the breaks write into these files, and writing through a link
        // would change the source data.
        fs::copy(QUABRIX_SOURCE_DATA, folders.data, fs::copy_options::recursive);
        // The manifests copied; the files they name linked, so one can go missing cheaply.
        fs::create_directories(folders.assets);
        // The built assets must be given as an absolute path, because a relative link target would
        // be resolved from the link's own folder.
        for (const auto& e : fs::directory_iterator(QUABRIX_BUILT_ASSETS)) {
            const std::string name = e.path().filename().string();
            if (e.is_regular_file()) {
                fs::copy_file(e.path(), folders.assets / name);
            } else if (e.is_directory() && name != "CMakeFiles") {
                fs::create_directories(folders.assets / name);
                for (const auto& f : fs::directory_iterator(e.path()))
                    fs::create_symlink(f.path(), folders.assets / name / f.path().filename());
            }
        }
        fs::create_directories(dir / "save");
        std::ofstream(dir / "save" / "SaveGame.sav") << "[Levels]\nLevel1 = 2\nLevel2 = 1\n";
    }
    // remove_all deletes the links themselves and does not follow them, so the built assets
    // survive.
    void TearDown() override { fs::remove_all(dir); }

    Outcome start() {
        // The dummy drivers let the program run without a display or a sound card. A hang is ended
        // after 60 seconds, and by force 5 seconds later, which then shows as a wrong status. The
        // paths go into the shell command unquoted, so they must hold no spaces.
        return run("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_NO_SIGNAL_HANDLERS=1 QUABRIX_DATA_DIR=" +
                   folders.data.string() + " QUABRIX_ASSET_DIR=" + folders.assets.string() +
                   " timeout -k 5 60 " QUABRIX_PROGRAM " --frames 30 --screenshot " + (dir / "shot.png").string() +
                   " --save-dir " + (dir / "save").string());
    }

    fs::path dir;
    Folders folders;
};

TEST_P(GameData, TheBreakIsNamedAndTheSaveIsLeftAlone) {
    {
        // If the undamaged copy did not run, a failure after the break would prove nothing about
        // the break.
        Outcome sound = start();
        ASSERT_EQ(sound.status, 0) << "the copy runs before it is broken: " << sound.output;
    }
    // Read after the first start, so that whatever that run wrote to the save is not blamed on the
    // damaged one.
    const std::string save = readAll(dir / "save" / "SaveGame.sav");
    const std::string says = GetParam().apply(folders);
    Outcome r = start();
    EXPECT_EQ(r.status, GetParam().status) << r.output;
    EXPECT_NE(r.output.find("quabrix: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(says), std::string::npos) << "expected \"" << says << "\" in:\n" << r.output;
    EXPECT_EQ(readAll(dir / "save" / "SaveGame.sav"), save);
}

INSTANTIATE_TEST_SUITE_P(Breaks, GameData, ::testing::ValuesIn(kBreaks),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
