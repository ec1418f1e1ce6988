#pragma once
// The SDL2 backend seen from outside: a window with its canvas, sound, input, the browser,
// the message boxes and the frame loop. No SDL type shows through this header.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/gfx/gfx.h"
#include "engine/input/input_frame.h"
#include "engine/services/services.h"
#include "engine/sdl/modal_panel.h"

namespace eng::sdl {

struct BackendOptions {
    std::string title = "Quabrix";
    int scale = 0;               // window size as a multiple of the view; 0 fits the screen
    std::string assetDir;        // sheets, fonts, sounds and the icon are looked up here
    int firstPad = -1;           // number of the first controller; -1: 0 on Windows, 1 elsewhere
    bool vsync = true;
    // Frames are repainted, and on the software renderer sent to the screen, only where they
    // changed; off, every frame that changes is painted and sent whole (to compare with).
    bool changesOnly = true;
    // On the software renderer, faded copies are blended by the canvas where that gives the
    // renderer's own numbers; off, the renderer blends them all (to compare with).
    bool ownBlend = true;
    std::function<void(const std::string&)> warn;   // default: "warning: ..." on stderr
    std::function<void()> windowShown;              // the window is up, cleared to black
};

class Backend {
public:
    // Throws std::runtime_error with a message for the player when no window can be made.
    Backend(const BackendOptions& options, const SpriteRegistry& sprites, const FontRegistry& fonts,
            const SoundRegistry& sounds);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    Canvas& canvas();
    Audio& audio();
    bool audioDevice() const;          // false: the game plays silently
    Browser& browser();
    Dialog& dialog();
    SystemInfo& system();

    // Every event since the last call, as the next frame's input.
    InputFrame poll();
    void present();
    // What the window shows, as a PNG. Empty on success, else what went wrong.
    std::string screenshot(const std::string& path);

    bool vsync() const;                // presenting waits for the display
    int refreshRate() const;           // of the window's display, 0 when unknown
    std::string rendererName() const;
    int windowWidth() const;
    int windowHeight() const;
    int padCount() const;              // controllers open now
    std::size_t sheetsLoaded() const;  // sprite sheets loaded so far
    // Frames actually painted: one that asks for the same as the one before is not.
    std::int64_t framesPainted() const;
    std::int64_t framesPaintedInParts() const;   // of those, the ones repainted only where they changed
    std::int64_t fadedCopiesBlended() const;     // faded copies the canvas blended itself
    std::int64_t pixelsPaintedByCanvas() const;  // pixels it copied or blended itself, in parts

    // The yes/no question and notices are drawn in the game's own look over the frozen
    // frame, and run frames of their own while they are up. Without a look no box can be
    // shown, and a question counts as "no". Closing the window while a box is up answers
    // "no" and ends the program: the next poll reports the quit.
    void setModalLook(ModalLook look);
    // A notice with one button to close it; false when none could be shown.
    bool showNotice(const std::string& title, const std::string& text);
    // Called before each frame a box is up, with the frame's number from 0: scripted input.
    void setModalFrameHook(std::function<void(int frame)> hook);
    // The box up now, or nullptr.
    const ModalPanel* modalPanel() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The per-user folder for saves ("org", "app"), created if needed; empty when there is none.
std::string preferencePath(const std::string& org, const std::string& app);

// The folder the running program was started from, ending in '/'; empty when unknown.
std::string executableFolder();

OsType osTypeFromPlatformName(const std::string& name);

struct LoopOptions {
    std::int64_t maxFrames = -1;   // stop after this many steps; -1 runs until the game ends
    bool paced = true;             // false: step as fast as possible (screenshots, tests)
    // Before each step, with the frame's input, to script it.
    std::function<void(std::int64_t frame, InputFrame& in)> beforeStep;
    std::function<void(std::int64_t frame)> afterStep;
    std::function<void()> afterFirstPresent;
};

struct LoopStats {
    std::int64_t steps = 0;
    std::int64_t presents = 0;
    std::int64_t dropped = 0;      // steps given up after stalls
    bool quit = false;             // the window was closed
};

// 60 steps a second, exactly one World::step per frame; after a stall at most a few frames
// are caught up and the rest is let go.
LoopStats runLoop(Backend& backend, World& world, const LoopOptions& options = {});

} // namespace eng::sdl
