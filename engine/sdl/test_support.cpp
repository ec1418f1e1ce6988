/*
 * Feeds synthetic input, window and renderer events into SDL's queue, and writes, reads and
 * measures pixels for tests. The event builders fill a zeroed SDL_Event and go through push, so
 * the program meets them on its next poll just like real ones. Window helpers first look up the
 * open window and report false without one. The image and text helpers work on surfaces in RGBA32,
 * which puts the bytes in the order red, green, blue, alpha whatever the machine's endianness.
 */
#include "engine/sdl/test_support.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/sdl/sdl_text.h"

namespace eng::sdl::testing {

namespace {
bool push(SDL_Event& e) {
    e.common.timestamp = SDL_GetTicks();
    // SDL_PushEvent gives 1 when the event was queued, 0 when an event filter dropped it and a
    // negative number on error, so only a queued event counts as success.
    return SDL_PushEvent(&e) == 1;
}
} // namespace

bool pushKey(const std::string& name, bool down, bool repeat) {
    SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    // A name SDL does not know queues nothing, so a misspelt key shows up as false.
    if (k == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = k;
    // The scancode comes from the current keyboard layout, so code reading either field sees the
    // same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    return push(e);
}

bool pushMouseButton(double wx, double wy, bool down, bool fromTouch) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    // The cast cuts toward zero: 10.9 becomes pixel 10.
    e.button.x = static_cast<Sint32>(wx);
    e.button.y = static_cast<Sint32>(wy);
    return push(e);
}

bool pushMouseMotion(double wx, double wy, bool fromTouch) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = static_cast<Sint32>(wx);
    e.motion.y = static_cast<Sint32>(wy);
    return push(e);
}

bool pushFinger(long long finger, double nx, double ny, bool down, bool up) {
    SDL_Event e{};
    // `up` wins over `down`; with both false the event is a move of a finger already touching.
    e.type = up ? SDL_FINGERUP : down ? SDL_FINGERDOWN : SDL_FINGERMOTION;
    // One fixed touch device for every finger, so only `finger` tells them apart.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = static_cast<SDL_FingerID>(finger);
    e.tfinger.x = static_cast<float>(nx);
    e.tfinger.y = static_cast<float>(ny);
    e.tfinger.pressure = 1;
    return push(e);
}

bool pushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return push(e);
}

namespace {
// Tests run one window at a time; ids grow with each window a process opens.
SDL_Window* theWindow() {
    // Ids start at 1 because SDL keeps 0 for "no window"; should several be open, the lowest id is
    // taken.
    for (Uint32 id = 1; id < 4096; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}
} // namespace

bool resizeWindow(int width, int height) {
    SDL_Window* w = theWindow();
    if (!w) return false;
    SDL_SetWindowSize(w, width, height);
    // True means a window was found; SDL_SetWindowSize itself returns no result.
    return true;
}

// Only the event is queued: the real window keeps its state, so its SDL window flags do not change
// with it.
bool pushWindowMinimised(bool minimised) {
    SDL_Window* w = theWindow();
    if (!w) return false;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w);
    e.window.event = minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    return push(e);
}

// Announces the loss of render target contents without touching any texture, so only the program's
// reaction is exercised.
bool pushTargetsReset() {
    SDL_Event e{};
    e.type = SDL_RENDER_TARGETS_RESET;
    return push(e);
}

bool pushDeviceReset() {
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    return push(e);
}

// Asks `pixel` once for each position, row by row from the top left. A surface that cannot be
// created gives false before any call.
bool writePngWithAlpha(const std::string& path, int width, int height,
                       const std::function<std::pair<Color, std::uint8_t>(int, int)>& pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, not width * 4, because SDL may pad the end of a row.
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) {
            const auto [c, a] = pixel(x, y);
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = a;
        }
    }
    // IMG_SavePNG gives 0 on success; the result is kept so that the surface is freed on both
    // outcomes.
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool writePng(const std::string& path, int width, int height, const std::function<Color(int, int)>& colour,
              Color clear) {
    return writePngWithAlpha(path, width, height, [&](int x, int y) {
        const Color c = colour(x, y);
        // A cleared pixel keeps its colour bytes and only gets opacity 0, so with the default
        // colour the file holds 255, 0, 255, 0 there.
        return std::pair{c, static_cast<std::uint8_t>(c == clear ? 0 : 255)};
    });
}

Image readPng(const std::string& path) {
    Image img;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return img;
    // Palette, grey and RGB files all become four bytes a pixel here, so the loop below needs a
    // single layout.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the conversion is checked, so a failed conversion does not leak it.
    SDL_FreeSurface(raw);
    if (!s) return img;
    img.width = s->w;
    img.height = s->h;
    img.pixels.reserve(static_cast<std::size_t>(s->w * s->h));
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            img.pixels.push_back({row[x * 4], row[x * 4 + 1], row[x * 4 + 2]});
            img.alpha.push_back(row[x * 4 + 3]);
        }
    }
    SDL_FreeSurface(s);
    return img;
}

InkBox textInk(const std::string& fontFile, int size, const std::string& utf8, double x, double y, HAlign h,
               VAlign v) {
    InkBox box;
    // Fonts stay open for the test program's life: measuring every text of every screen opens
    // the same four again and again. They close when it ends.
    struct OpenFonts {
        std::map<std::pair<std::string, int>, TTF_Font*> fonts;
        bool started = false;
        ~OpenFonts() {
            // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
            for (auto& [key, f] : fonts)
                if (f) TTF_CloseFont(f);
            if (started) TTF_Quit();
        }
    };
    static OpenFonts open;
    if (!open.started) {
        if (TTF_Init() != 0) return box;
        open.started = true;
    }
    // A new key starts as null. A font that fails to open stays null in the map, so the next call
    // tries again and the destructor skips it.
    TTF_Font*& font = open.fonts[{fontFile, size}];
    if (!font) font = TTF_OpenFont(fontFile.c_str(), size);
    if (!font) return box;
    // Set before any text is drawn: an empty box with ok true means nothing was inked, one with ok
    // false means no font.
    box.ok = true;
    if (utf8.empty()) return box;
    SDL_Surface* raw = renderText(font, utf8, h);
    if (!raw) return box;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return box;
    const SDL_Point at = textTopLeft(s->w, s->h, x, y, h, v);
    // Starts inside out, so the first inked pixel sets all four edges and a blank surface leaves
    // x1 below x0. A single pixel at (3, 5) gives 3, 5, 4, 6; with the text's corner at (100, 50)
    // the box becomes 103, 55, 104, 56.
    int x0 = s->w, y0 = s->h, x1 = 0, y1 = 0;
    for (int py = 0; py < s->h; ++py) {
        auto* row = static_cast<const Uint8*>(s->pixels) + py * s->pitch;
        for (int px = 0; px < s->w; ++px)
            if (row[px * 4 + 3] > 0) {
                x0 = std::min(x0, px), y0 = std::min(y0, py);
                x1 = std::max(x1, px + 1), y1 = std::max(y1, py + 1);
            }
    }
    SDL_FreeSurface(s);
    if (x1 > x0) box.x0 = at.x + x0, box.y0 = at.y + y0, box.x1 = at.x + x1, box.y1 = at.y + y1;
    return box;
}

} // namespace eng::sdl::testing
