#pragma once
// How a text becomes pixels: shared by the canvas and by the tests that measure its ink.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/gfx/gfx.h"

namespace eng::sdl {

// White text on transparent, one line or several broken at '\n' and aligned by h.
// The caller frees the surface; null when SDL_ttf cannot render it.
SDL_Surface* renderText(TTF_Font* font, const std::string& utf8, HAlign h);

// The top-left pixel of a rendered text of w by h drawn at (x, y) with these alignments.
SDL_Point textTopLeft(int w, int h, double x, double y, HAlign ha, VAlign va);

} // namespace eng::sdl
