#pragma once
// What the quabrix program is asked to do, read from its command line.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/keys.h"

namespace quabrix::app {

// Input played into a run, frame by frame (frames count from 1).
struct ScriptedInput {
    std::int64_t frame = 1;
    enum Kind { KeyDown, KeyUp, Click } kind = KeyDown;
    eng::Key key = eng::Key::None;
    double x = 0, y = 0;
};

struct CommandLine {
    bool help = false, version = false;
    bool debugLog = false;
    bool benchStartup = false;
    std::string saveDir;
    int scale = 0;                    // 0: as large as fits the screen
    std::string screenshot;
    std::int64_t frames = -1;         // -1: until the player quits
    int scene = -1;                   // -1: the first scene
    std::vector<ScriptedInput> input;
};

// Empty on success, else what is wrong, for the player.
std::string parseCommandLine(int argc, const char* const* argv, CommandLine& out);

// Frames and holds of a script are 1 to kMaxScriptFrame (over 500 years of play), clicks
// within kMaxClickPixels of the scene origin, so no sum of them can overflow.
inline constexpr std::int64_t kMaxScriptFrame = 1'000'000'000'000;
inline constexpr int kMaxClickPixels = 1'000'000;

// "FRAME:KEY" taps a key (down in that frame, up in the next), "FRAME:KEY:N" holds it for
// N frames, "FRAME:click:X:Y" clicks at scene pixels; entries separated by commas.
std::string parseInputScript(const std::string& text, std::vector<ScriptedInput>& out);

std::string usage();

} // namespace quabrix::app
