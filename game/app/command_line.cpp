/*
 * Turns the program's arguments into a CommandLine, and the text after --keys into a list of timed
 * input events. Both parsers return an error message, empty on success, and write their result
 * just before returning success, so a failed parse leaves the caller's object as it was. Script
 * events come out sorted by frame, which the code that plays them relies on. The small helpers
 * refuse numbers with text left over.
 */
#include "game/app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/sdl/key_map.h"

namespace quabrix::app {

namespace {

// The number must fill the whole string: "12" passes, while "", "12x", " 12" and "+12" fail, as
// does a value too large for the type. With "12x" out has already become 12, so look at it only
// after success.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Reaching the end of the text is part of the test: "1.5" passes, "1.5px" and "1.5 " do not. A
// leading space is skipped by the stream.
bool parseReal(const std::string& s, double& out) {
    std::istringstream in(s);
    in >> out;
    return in && in.eof() && std::isfinite(out);
}

// Empty parts are kept, so "a::b" gives three parts and an empty string gives one. The result
// therefore has at least one element, and its first may be read without a check.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    parts.push_back(cur);
    return parts;
}

std::string trim(const std::string& s) {
    auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    auto b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

} // namespace

// A key entry becomes two events: "5:Left:3" gives a press at frame 5 and a release at frame 8.
// Without a length the hold is 1 frame, so "5:Left" is released at frame 6. A click becomes a
// single event.
std::string parseInputScript(const std::string& text, std::vector<ScriptedInput>& out) {
    const std::string frames = std::to_string(kMaxScriptFrame);
    std::vector<ScriptedInput> got;
    for (const std::string& raw : split(text, ',')) {
        std::string entry = trim(raw);
        // Blank entries are skipped, so a trailing comma is accepted.
        if (entry.empty()) continue;
        std::vector<std::string> f = split(entry, ':');
        std::int64_t frame = 0;
        // The field count is tested first, which makes f[1] valid below. A number too large for 64
        // bits fails here, with the format message instead of the range one.
        if (f.size() < 2 || !parseNumber(f[0], frame) || frame < 1)
            return "\"" + entry + "\": expected FRAME:KEY, FRAME:KEY:FRAMES or FRAME:click:X:Y (frames from 1)";
        if (frame > kMaxScriptFrame) return "\"" + entry + "\": the frame is out of range: 1 to " + frames;
        if (f[1] == "click") {
            ScriptedInput c;
            c.frame = frame;
            c.kind = ScriptedInput::Click;
            // Testing for exactly four fields first is what allows f[2] and f[3] to be read.
            if (f.size() != 4 || !parseReal(f[2], c.x) || !parseReal(f[3], c.y))
                return "\"" + entry + "\": a click is FRAME:click:X:Y";
            if (std::fabs(c.x) > kMaxClickPixels || std::fabs(c.y) > kMaxClickPixels)
                return "\"" + entry + "\": the click is out of range: X and Y from -" +
                       std::to_string(kMaxClickPixels) + " to " + std::to_string(kMaxClickPixels);
            got.push_back(c);
            continue;
        }
        eng::Key key = eng::sdl::keyFromName(f[1].c_str());
        if (key == eng::Key::None) return "\"" + entry + "\": unknown key \"" + f[1] + "\"";
        std::int64_t hold = 1;
        if (f.size() > 3 || (f.size() == 3 && (!parseNumber(f[2], hold) || hold < 1)))
            return "\"" + entry + "\": the hold is a number of frames, 1 or more";
        // With both numbers limited, the release frame is at most twice kMaxScriptFrame, so the
        // sum below stays bounded.
        if (hold > kMaxScriptFrame) return "\"" + entry + "\": the hold is out of range: 1 to " + frames;
        got.push_back({frame, ScriptedInput::KeyDown, key, 0, 0});
        got.push_back({frame + hold, ScriptedInput::KeyUp, key, 0, 0});
    }
    // A hold can reach past later entries, so events are not yet in order here. The sort is
    // stable, so events of one frame keep the order they were written in: "1:A,2:B" releases A
    // before it presses B, both at frame 2.
    std::stable_sort(got.begin(), got.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    out = std::move(got);
    return {};
}

// Arguments are read from left to right and the first error ends the parse. When an option with a
// value is repeated, the last one counts.
std::string parseCommandLine(int argc, const char* const* argv, CommandLine& out) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        if (arg.rfind("--", 0) == 0) {
            // The split is at the first "=", so "--save-dir=/a=b" gives the value "/a=b".
            // Arguments that do not begin with two dashes are left whole.
            if (auto eq = arg.find('='); eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                inlineValue = true;
            }
        }
        // Takes the value written after "=" or else the next argument, moving i past it so that
        // the loop does not read it as an option. The next argument is taken even if it begins
        // with dashes.
        auto needValue = [&](std::string& v) -> std::string {
            if (inlineValue) {
                v = value;
                return {};
            }
            if (i + 1 >= argc) return arg + " needs a value";
            v = argv[++i];
            return {};
        };
        // Makes a flag given with "=" an error instead of quietly dropping what follows.
        auto noValue = [&]() -> std::string { return inlineValue ? arg + " takes no value" : std::string(); };
        std::string err, v;
        if (arg == "--help" || arg == "-h") {
            err = noValue();
            cl.help = true;
        } else if (arg == "--version") {
            err = noValue();
            cl.version = true;
        } else if (arg == "--debug-log") {
            err = noValue();
            cl.debugLog = true;
        } else if (arg == "--bench-startup") {
            err = noValue();
            cl.benchStartup = true;
        } else if (arg == "--save-dir") {
            if ((err = needValue(v)).empty()) {
                if (v.empty()) err = "--save-dir needs a folder";
                cl.saveDir = v;
            }
        } else if (arg == "--scale") {
            // needValue must run first, because it fills v; when it fails, its own message is kept
            // and the number is not parsed.
            if ((err = needValue(v)).empty() && (!parseNumber(v, cl.scale) || cl.scale < 1 || cl.scale > 8))
                err = "--scale takes a whole number from 1 to 8, not \"" + v + "\"";
        } else if (arg == "--screenshot") {
            if ((err = needValue(v)).empty()) {
                if (v.empty()) err = "--screenshot needs a file name";
                cl.screenshot = v;
            }
        } else if (arg == "--frames") {
            if ((err = needValue(v)).empty() && (!parseNumber(v, cl.frames) || cl.frames < 1))
                err = "--frames takes a whole number of 1 or more, not \"" + v + "\"";
        } else if (arg == "--scene") {
            if ((err = needValue(v)).empty() && (!parseNumber(v, cl.scene) || cl.scene < 0))
                err = "--scene takes a scene number of 0 or more, not \"" + v + "\"";
        } else if (arg == "--keys") {
            if ((err = needValue(v)).empty()) err = parseInputScript(v, cl.input);
            // Script errors begin with the quoted entry and get the option name put in front. The
            // message about a missing value already starts with the option name, so it is left
            // alone.
            if (!err.empty() && err.front() == '"') err = "--keys: " + err;
        } else {
            err = "unknown option \"" + arg + "\"";
        }
        if (!err.empty()) return err;
    }
    // A negative count means that --frames was not given. This waits until all arguments are read,
    // so --frames may stand before or after --screenshot.
    if (!cl.screenshot.empty() && cl.frames < 0) cl.frames = 1;
    out = std::move(cl);
    return {};
}

// The limits and defaults here are typed by hand: 1 to 8 repeats the --scale check, and the
// default of 1 frame repeats the end of parseCommandLine(). Change them together.
std::string usage() {
    return "Usage: quabrix [OPTION]...\n"
           "A box-pushing puzzle game.\n"
           "\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "  --save-dir DIR       keep the save files in DIR instead of the usual folder\n"
           "  --scale N            window of N times 832x520 (1 to 8; default: what fits)\n"
           "  --debug-log          print the game's developer lines on stderr\n"
           "  --scene K            start in scene K of the catalogue (scenes below)\n"
           "  --frames N           run N frames, then exit\n"
           "  --screenshot FILE    run the frames as fast as possible, write what the window\n"
           "                       shows as a PNG and exit (default: 1 frame)\n"
           "  --keys SCRIPT        play input: FRAME:KEY taps a key, FRAME:KEY:N holds it for\n"
           "                       N frames, FRAME:click:X:Y clicks; comma-separated, frames\n"
           "                       from 1. Keys: A-Z, 0-9, Enter, Space, Backspace, Escape,\n"
           "                       Left, Right, Up, Down, Shift, Control, Tab, F1-F12 ...\n"
           "  --bench-startup      print start-up timings on stdout\n"
           "\n"
           "Scenes: 0 logo, 1 language choice, 2 title, 3 game mode, 4-13 level-select\n"
           "pages 1-10, 14 tutorial picture, 15-16 empty, 17-116 levels 1-100 (level N is\n"
           "scene N + 16).\n"
           "\n"
           "Exit status: 0 when done, 1 when the game cannot start, 2 for a bad command line\n"
           "or damaged game data.\n";
}

} // namespace quabrix::app
