/*
 * Gives backend tests a fixture that makes its own pictures and sounds, registers them, and reads
 * back what was drawn. Construction chooses the drivers and writes the files, open() then builds a
 * backend on them, and shot() returns its current picture. The backend is released before the
 * folder is removed.
 */
#pragma once
// A real SDL backend on SDL's dummy drivers, with a few generated assets in a temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/test_support.h"

namespace eng::sdl::testing {

inline void useDummyDrivers() {
    // The last argument 0 keeps a value that is already set, so another driver can be chosen from
    // the environment. This has to happen before SDL starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    // The dummy window never has the focus, and SDL mutes controllers of unfocused windows.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
}

constexpr Color kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

// A 16-bit mono sine, long enough to be heard ending.
inline void writeWav(const std::filesystem::path& p, int ms, double hz) {
    const int rate = 22050;
    // For example, 120 ms at 22050 samples a second gives 2646 samples.
    const int n = rate * ms / 1000;
    std::ofstream f(p, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 2 for each
    // sample.
    u32(static_cast<std::uint32_t>(36 + n * 2));
    f.write("WAVEfmt ", 8);
    // Uncompressed PCM in one channel: the rate, the bytes per second, 2 bytes per sample frame
    // and 16 bits per sample.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    f.write("data", 4);
    u32(static_cast<std::uint32_t>(n * 2));
    // The peak of 8000 stays well inside the 16-bit range. Going through a signed type first keeps
    // the bits of negative samples.
    for (int i = 0; i < n; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * hz * 6.2831853 / rate))));
}

class BackendTest : public ::testing::Test {
protected:
    // Sprites: sTiles is three 20x10 frames in two columns (red, blue, white); sCentred is the
    // same sheet with its origin in the middle.
    BackendTest() {
        useDummyDrivers();
        // The process id separates test programs running side by side, and the counter separates
        // the fixtures within one.
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("quabrix-sdl-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        writePng((dir / "tiles.png").string(), 40, 20, [](int x, int y) {
            // The fourth cell is black and belongs to no frame, so black in a drawing of this
            // sheet would show a wrong cell.
            if (y >= 10) return x < 20 ? kWhite : kBlack;
            return x < 20 ? kRed : kBlue;
        });
        tiles = sprites.add({"sTiles", 3, 20, 10, 0, 0, 2, "tiles.png"});
        centred = sprites.add({"sCentred", 3, 20, 10, 10, 5, 2, "tiles.png"});
        // Two 20x20 frames, clear but for a 6x6 green square at (10, 4) in the first.
        writePng((dir / "inked.png").string(), 40, 20, [](int x, int y) {
            return x >= 10 && x < 16 && y >= 4 && y < 10 ? kGreen : Color{255, 0, 255};
        });
        inked = sprites.add({"sInked", 2, 20, 20, 0, 0, 2, "inked.png"});
        inkedCentred = sprites.add({"sInkedCentred", 2, 20, 20, 10, 10, 2, "inked.png"});
        // This picture is never written, so the sprite is registered while its file is absent.
        missing = sprites.add({"sMissing", 1, 20, 10, 0, 0, 1, "nowhere.png"});
        font = fonts.add({"fTest", 24, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
        writeWav(dir / "beep.wav", 120, 880);
        writeWav(dir / "tune.wav", 300, 440);
        writeWav(dir / "tune2.wav", 300, 660);
        beep = sounds.add({"beep", false, 120, "beep.wav"});
        tune = sounds.add({"tune", true, 300, "tune.wav"});
        tune2 = sounds.add({"tune2", true, 300, "tune2.wav"});
    }
    ~BackendTest() override {
        // Ends the backend while the folder it was given still exists.
        backend.reset();
        std::error_code ec;
        // This form reports failure through ec instead of throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(dir, ec);
    }

    // Must be called before shot(). A second call replaces the backend, so references from an
    // earlier call are then dead.
    Backend& open(int scale = 1) {
        BackendOptions o;
        o.scale = scale;
        o.assetDir = dir.string();
        o.warn = [this](const std::string& m) { warnings.push_back(m); };
        backend = std::make_unique<Backend>(o, sprites, fonts, sounds);
        return *backend;
    }

    Image shot() {
        std::string path = (dir / "shot.png").string();
        std::string err = backend->screenshot(path);
        // An empty string means the picture was saved.
        EXPECT_EQ(err, "");
        return readPng(path);
    }

    void expectPartsLookWhole(int frames, const std::function<void(Canvas&, int, PictureId&)>& draw,
                              std::initializer_list<int> scales, int leastInParts, int leastBlended);

    std::filesystem::path dir;
    SpriteRegistry sprites;
    FontRegistry fonts;
    SoundRegistry sounds;
    SpriteId tiles, centred, inked, inkedCentred, missing;
    FontId font;
    SoundId beep, tune, tune2;
    std::vector<std::string> warnings;
    // Declared after the registries it is built on, so it is also destroyed before them.
    std::unique_ptr<Backend> backend;
};

inline bool near(Color a, Color b, int tol = 2) {
    // Compares each channel by itself: with the default tolerance a difference of 2 passes and 3
    // does not.
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

inline std::string str(Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

} // namespace eng::sdl::testing
