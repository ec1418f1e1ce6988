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
    std::vector<Color> pixels;   // row by row
    Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Pixels of the colour `clear` are written fully transparent.
bool writePng(const std::string& path, int width, int height, const std::function<Color(int x, int y)>& colour,
              Color clear = {255, 0, 255});
// Empty image when the file cannot be read.
Image readPng(const std::string& path);

} // namespace eng::sdl::testing
