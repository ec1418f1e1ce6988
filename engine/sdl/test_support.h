#pragma once
// What tests of the real backend need from SDL itself: synthetic events and PNG files.
// Lives here so that no test includes an SDL header.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/gfx.h"

namespace eng::sdl::testing {

// SDL's key name ("Return", "Left", "A"), as the keyboard would send it.
bool pushKey(const std::string& sdlKeyName, bool down, bool repeat = false);
// Window coordinates; `fromTouch` marks the copies SDL makes of touches.
bool pushMouseButton(double wx, double wy, bool down, bool fromTouch = false);
bool pushMouseMotion(double wx, double wy, bool fromTouch = false);
// Normalised window coordinates (0..1), as SDL reports fingers.
bool pushFinger(long long finger, double nx, double ny, bool down, bool up = false);
bool pushQuit();
// The program's window resized, as a player dragging its corner would (false: no window).
bool resizeWindow(int width, int height);
// The desktop reporting the program's window minimised, or brought back.
bool pushWindowMinimised(bool minimised);
bool pushTargetsReset();
bool pushDeviceReset();

struct Image {
    int width = 0, height = 0;
    std::vector<Color> pixels;         // row by row
    std::vector<std::uint8_t> alpha;   // the same pixels' opacity, 0..255
    Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    int alphaAt(int x, int y) const { return alpha[static_cast<std::size_t>(y * width + x)]; }
};

// Pixels of the colour `clear` are written fully transparent.
bool writePng(const std::string& path, int width, int height, const std::function<Color(int x, int y)>& colour,
              Color clear = {255, 0, 255});
// Each pixel with an opacity of its own, 0..255.
bool writePngWithAlpha(const std::string& path, int width, int height,
                       const std::function<std::pair<Color, std::uint8_t>(int x, int y)>& pixel);
// Empty image when the file cannot be read.
Image readPng(const std::string& path);

// The box of the pixels a text inks, placed as the game's canvas places a text drawn at (x, y)
// with these alignments, measured on the font file at this size. Empty when nothing is inked
// or the font cannot be read (ok false).
struct InkBox {
    bool ok = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // x1, y1 one past the last inked pixel
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};
InkBox textInk(const std::string& fontFile, int size, const std::string& utf8, double x, double y, HAlign h,
               VAlign v);

} // namespace eng::sdl::testing
