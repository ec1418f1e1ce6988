#include "engine/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <stdexcept>
#include <thread>

#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_services.h"
#include "engine/sdl/view.h"
#include "engine/sdl/window_events.h"

namespace eng::sdl {

namespace {

constexpr int kChannels = 32;

// A 2D game of this size runs lighter on SDL's own software renderer than on OpenGL drawn by
// the CPU, which also costs a hundred megabytes of driver. Without a GPU we go straight there.
bool gpuMissing() {
#ifdef __linux__
    std::error_code ec;
    return !std::filesystem::exists("/dev/dri", ec);
#else
    return false;
#endif
}

bool drawnByCpu(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = getString ? reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// Probing ALSA on a machine without sound costs lines of noise and up to a tenth of a second
// (SDL waits for its device watcher to wake before it can give up).
bool soundMissing() {
#ifdef __linux__
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return false;
    const char* run = SDL_getenv("XDG_RUNTIME_DIR");
    if (!run) return true;
    for (const char* server : {"pulse/native", "pipewire-0"})
        if (std::filesystem::exists(std::filesystem::path(run) / server, ec)) return false;
    return true;
#else
    return false;
#endif
}

SDL_Renderer* softwareRenderer(SDL_Window* w) {
    // The window's plain framebuffer: no GL underneath the software renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

int fittingScale(int requested) {
    if (requested > 0) return std::min(requested, 8);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    // Leave room for the desktop's frames and panels.
    int s = std::min(usable.w * 9 / 10 / kViewWidth, usable.h * 9 / 10 / kViewHeight);
    return std::clamp(s, 1, 8);
}

} // namespace

struct Backend::Impl {
    BackendOptions options;
    std::function<void(const std::string&)> warn;
    bool ttf = false, audioOpen = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlCanvas> canvas;
    std::unique_ptr<AudioBackend> audioBackend;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<InputCollector> input;
    std::unique_ptr<SdlBrowser> browser;
    std::unique_ptr<SdlDialog> dialog;
    std::unique_ptr<SdlSystemInfo> system;
    bool vsync = false;
    const SpriteRegistry* sprites = nullptr;
    const FontRegistry* fonts = nullptr;
    ModalLook look;
    std::function<void(int)> modalHook;
    ModalPanel* modal = nullptr;   // the box up now
    bool quitPending = false;      // the window was closed while a box was up
    bool resetPending = false;     // what was held before a box is stale after it
    bool pads = false;             // controllers can be read
    int sincePadCheck = 0;         // frames since SDL last looked for a new controller
    int joysticks = 0;             // attached, as of the last device event
    std::unique_ptr<WindowEvents> windowEvents;   // where SDL's pump can be skipped
    PumpGate pumpGate;

    void openWindow(int scale);
    InputFrame pollEvents();
    // -1 when no box could be shown, else 1 for "yes" and 0 for anything else.
    int runModal(ModalPanel::Kind kind, const std::string& title, const std::string& text);
    void openAudio(const SoundRegistry& sounds);
    void close();
};

void Backend::Impl::openWindow(int scale) {
    const bool chosen = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
    if (!chosen && gpuMissing()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kViewWidth * scale, kViewHeight * scale, flags);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window, kViewWidth / 4, kViewHeight / 4);
    // Keys only: no input method popping up over the game.
    SDL_StopTextInput();
    Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer = SDL_CreateRenderer(window, -1, rflags);
    if (renderer && !chosen && drawnByCpu(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer) renderer = softwareRenderer(window);
    if (!renderer) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // The software renderer takes the vsync flag but never waits.
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && std::strcmp(info.name, "software") != 0;
        if (!(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
            // The scene is drawn offscreen; a renderer that cannot is of no use.
            SDL_DestroyRenderer(renderer);
            vsync = false;
            renderer = softwareRenderer(window);
            if (!renderer) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
        }
    }
    // First paint at once, so the window never shows garbage while the game loads.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

void Backend::Impl::openAudio(const SoundRegistry& sounds) {
    // Each pass of the mixer costs about as much as the samples it mixes; half as many passes
    // keep the sound thread's share of a resting game down by a quarter, at 46 ms a buffer,
    // still well under what a click on a button lets anyone hear.
    constexpr int kBufferFrames = 2048;
    auto tryOpen = [&]() -> bool {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    bool none = !chosen && soundMissing();
    if (!none && tryOpen()) {
        audioOpen = true;
    } else {
        std::string why = none ? "no sound card and no sound server" : SDL_GetError();
        // With nothing to hear the mix, no sound thread decodes the music for hours: the
        // silent backend keeps the sounds' timing, which is all the game reads of them.
        audioOpen = false;
        warn("no sound device (" + why + "); the game plays silently");
    }
    if (audioOpen) {
        audioBackend = std::make_unique<MixerAudioBackend>(sounds, options.assetDir, kChannels, warn);
    } else {
        audioBackend = std::make_unique<SilentAudioBackend>(sounds);
    }
    audio = std::make_unique<Audio>(sounds, *audioBackend, kChannels);
}

void Backend::Impl::close() {
    audio.reset();
    audioBackend.reset();
    if (audioOpen) {
        Mix_CloseAudio();
        audioOpen = false;
    }
    input.reset();
    canvas.reset();
    windowEvents.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    if (ttf) TTF_Quit();
    ttf = false;
    Mix_Quit();
    IMG_Quit();
    SDL_Quit();
}

Backend::Backend(const BackendOptions& options, const SpriteRegistry& sprites, const FontRegistry& fonts,
                 const SoundRegistry& sounds)
    : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.options = options;
    if (options.warn) {
        m.warn = options.warn;
    } else {
        auto seen = std::make_shared<std::set<std::string>>();
        m.warn = [seen](const std::string& msg) {
            if (seen->insert(msg).second) std::cerr << "warning: " << msg << '\n';
        };
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start the video: ") + SDL_GetError());
    try {
        m.openWindow(fittingScale(options.scale));
        if (options.windowShown) options.windowShown();
        if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the fonts: ") + TTF_GetError());
        m.ttf = true;
        m.canvas = std::make_unique<SdlCanvas>(m.renderer, sprites, fonts, options.assetDir, m.warn);
        SDL_RendererInfo info;
        const bool software = SDL_GetRendererInfo(m.renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
        m.canvas->keepTurnedFrames(software);
        m.canvas->tileLargeSheets(software);
        m.canvas->repaintChangesOnly(options.changesOnly);
        m.canvas->blendFadedCopies(software && options.ownBlend);
        if (software && options.changesOnly) m.canvas->presentChangesOnly(m.window);
        // Drawn without OpenGL, the X connection is Xlib's alone.
        if (software) m.windowEvents = std::make_unique<WindowEvents>(m.window);
        if (!options.assetDir.empty()) {
            if (SDL_Surface* icon = IMG_Load((options.assetDir + "/quabrix.png").c_str())) {
                SDL_SetWindowIcon(m.window, icon);
                SDL_FreeSurface(icon);
            }
        }
        m.openAudio(sounds);
        // SDL looks for new controllers twice a frame, two system calls a time; the backend
        // reads them itself, every frame once one is there, four times a second till then.
        SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
        m.pads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!m.pads) m.warn(std::string("no game controllers: ") + SDL_GetError());
        else m.joysticks = SDL_NumJoysticks();   // those found at start come with events too
        m.system = std::make_unique<SdlSystemInfo>();
        int firstPad = options.firstPad >= 0 ? options.firstPad : (m.system->osType() == OsType::Windows ? 0 : 1);
        m.input = std::make_unique<InputCollector>(m.window, firstPad);
        m.browser = std::make_unique<SdlBrowser>();
        m.sprites = &sprites;
        m.fonts = &fonts;
        m.dialog = std::make_unique<SdlDialog>(
            [&m](const std::string& text) { return m.runModal(ModalPanel::Kind::Question, "", text) == 1; });
    } catch (...) {
        m.close();
        throw;
    }
}

Backend::~Backend() { impl_->close(); }

Canvas& Backend::canvas() { return *impl_->canvas; }
Audio& Backend::audio() { return *impl_->audio; }
bool Backend::audioDevice() const { return impl_->audioOpen; }
Browser& Backend::browser() { return *impl_->browser; }
Dialog& Backend::dialog() { return *impl_->dialog; }
SystemInfo& Backend::system() { return *impl_->system; }
bool Backend::vsync() const { return impl_->vsync; }
int Backend::padCount() const { return impl_->input->padCount(); }
std::size_t Backend::sheetsLoaded() const { return impl_->canvas->sheetsLoaded(); }
std::int64_t Backend::framesPainted() const { return impl_->canvas->framesPainted(); }
std::int64_t Backend::framesPaintedInParts() const { return impl_->canvas->framesPaintedInParts(); }
std::int64_t Backend::fadedCopiesBlended() const { return impl_->canvas->fadedCopiesBlended(); }
std::int64_t Backend::pixelsPaintedByCanvas() const { return impl_->canvas->pixelsPaintedByCanvas(); }

int Backend::refreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(impl_->window, &mode) != 0) return 0;
    return mode.refresh_rate;
}

std::string Backend::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(impl_->renderer, &info) == 0 && info.name ? info.name : "";
}

int Backend::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return w;
}

int Backend::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return h;
}

InputFrame Backend::Impl::pollEvents() {
    constexpr int kPadCheckEvery = World::kFrameRate / 4;
    if (pads && (joysticks > 0 || ++sincePadCheck >= kPadCheckEvery)) {
        sincePadCheck = 0;
        SDL_JoystickUpdate();
    }
    if (pumpGate.pumpNow(windowEvents ? windowEvents->waiting() : -1)) SDL_PumpEvents();
    // What the pump brought, and what SDL queued from elsewhere: controllers, pushed events.
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (e.type == SDL_JOYDEVICEADDED || e.type == SDL_JOYDEVICEREMOVED) joysticks = SDL_NumJoysticks();
        if (e.type == SDL_RENDER_TARGETS_RESET) canvas->targetsReset();
        else if (e.type == SDL_RENDER_DEVICE_RESET) canvas->deviceReset();
        else if (e.type == SDL_WINDOWEVENT) canvas->windowChanged();
        else input->handle(e);
    }
    return input->takeFrame();
}

InputFrame Backend::poll() {
    InputFrame in = impl_->pollEvents();
    if (impl_->quitPending) in.quit = true;
    if (impl_->resetPending) {
        in.resetInput = true;
        impl_->resetPending = false;
    }
    return in;
}

int Backend::Impl::runModal(ModalPanel::Kind kind, const std::string& title, const std::string& text) {
    // One box at a time, none once the window is closing, none halfway through drawing.
    if (!look.usable() || modal || quitPending || !canvas || canvas->inFrame()) return -1;
    const PictureId back = canvas->snapshotFrame();
    if (back == kNoPicture) return -1;
    ModalPanel panel(kind, title, text, look, *sprites, *fonts,
                     [this](FontId f, const std::string& s) { return canvas->textWidth(f, s); });
    modal = &panel;
    bool quit = false;
    for (int frame = 0;; ++frame) {
        if (modalHook) modalHook(frame);
        InputFrame in = pollEvents();
        if (in.quit) {
            quit = true;
            break;
        }
        panel.update(in);
        if (panel.done()) break;
        canvas->beginScene();
        canvas->drawPicture(back, 0, 0, 1);
        canvas->beginOverlay();
        panel.draw(*canvas);
        canvas->endFrame();
        canvas->present();
        // Nothing moves while the box waits: sleep until the player does something.
        SDL_WaitEventTimeout(nullptr, 1000 / 60);
    }
    modal = nullptr;
    canvas->freePicture(back);
    resetPending = true;
    if (quit) quitPending = true;
    return !quit && panel.yes() ? 1 : 0;
}

void Backend::setModalLook(ModalLook look) { impl_->look = std::move(look); }

bool Backend::showNotice(const std::string& title, const std::string& text) {
    return impl_->runModal(ModalPanel::Kind::Notice, title, text) >= 0;
}

void Backend::setModalFrameHook(std::function<void(int frame)> hook) { impl_->modalHook = std::move(hook); }

const ModalPanel* Backend::modalPanel() const { return impl_->modal; }

void Backend::present() { impl_->canvas->present(); }

std::string Backend::screenshot(const std::string& path) { return impl_->canvas->saveWindowPng(path); }

std::string preferencePath(const std::string& org, const std::string& app) {
    // An empty or relative XDG_DATA_HOME counts as unset; SDL would use it as it stands and
    // put the saves at the root or wherever the game happened to be started.
    if (const char* xdg = SDL_getenv("XDG_DATA_HOME"); xdg && xdg[0] != '/') unsetenv("XDG_DATA_HOME");
    char* p = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!p) return {};
    std::string s = p;
    SDL_free(p);
    return s;
}

std::string executableFolder() {
    char* p = SDL_GetBasePath();
    if (!p) return {};
    std::string s = p;
    SDL_free(p);
    return s;
}

LoopStats runLoop(Backend& backend, World& world, const LoopOptions& options) {
    LoopStats stats;
    // With vsync a step may come a little early, so a present that returns just before the
    // step's time is not left without one.
    FramePacer pacer(World::kFrameRate, 4, backend.vsync() ? 4.0 : 1.0);
    auto now = [] { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
                           static_cast<double>(SDL_GetPerformanceFrequency()); };
    pacer.start(now());
    while (!world.ended() && (options.maxFrames < 0 || stats.steps < options.maxFrames)) {
        int steps = 1;
        if (options.paced) {
            steps = pacer.due(now());
            if (steps == 0) {
                // To the step's own time, not whole milliseconds short of it: one wake a frame.
                std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(
                    std::max(0.05, pacer.msUntilNext(now()))));
                continue;
            }
        }
        InputFrame in = backend.poll();
        for (int s = 0; s < steps && !world.ended(); ++s) {
            if (options.maxFrames >= 0 && stats.steps >= options.maxFrames) break;
            if (options.beforeStep) options.beforeStep(stats.steps, in);
            world.step(in);
            ++stats.steps;
            if (options.afterStep) options.afterStep(stats.steps);
            // Key changes, presses and notices happen once; held state carries on.
            in.keys.clear();
            in.notices.clear();
        }
        if (in.quit) {
            stats.quit = true;
            break;
        }
        backend.present();
        if (stats.presents++ == 0 && options.afterFirstPresent) options.afterFirstPresent();
    }
    stats.dropped = pacer.dropped();
    return stats;
}

} // namespace eng::sdl
