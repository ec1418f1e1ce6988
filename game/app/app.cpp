/*
 * Takes a parsed command line to an exit status. run() loads and checks the assets, opens the
 * window, picks the save folder, connects the platform parts to a world, installs the game and
 * hands over to the main loop. The order matters: later parts hold pointers or references to
 * earlier ones, so the world is destroyed before the backend. Failures are printed on stderr and
 * turned into a status, while an unusable save folder is just a warning.
 */
#include "game/app/app.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/services/local_services.h"
#include "engine/services/settings.h"
#include "engine/storage/ini_file.h"
#include "engine/storage/regular_file.h"
#include "game/app/dialog_look.h"
#include "game/app/placeholder.h"
#include "game/common/game.h"
#include "game/common/globals.h"

namespace fs = std::filesystem;

namespace quabrix::app {

namespace {

// Wall-clock time since the epoch, so that the bench lines can be compared with a time that
// another process took before starting this one.
long long epochNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void warn(const std::string& message) { std::cerr << "warning: " << message << '\n'; }

// The error_code form makes a missing or unreadable path count as no folder instead of throwing.
bool isDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Every file a manifest names must be there: better one clear message now than a blank
// sprite or a silent sound later.
template <class Registry>
std::string missingFile(const Registry& reg, const std::string& assets, const std::string& manifest) {
    // Relative names are looked up below the asset folder, so a.png with assets in /x/assets means
    // /x/assets/a.png; absolute names are used as they are. The search ends at the first missing
    // file.
    for (const auto& info : reg.all()) {
        fs::path p = info.file;
        if (p.is_relative()) p = fs::path(assets) / p;
        std::error_code ec;
        if (!fs::is_regular_file(p, ec))
            return "missing asset: " + p.string() + " (" + info.name + " in " + manifest + ")";
    }
    return {};
}

// The backend and the world are given these registries, so in run() this object is declared before
// both and outlives them.
struct Assets {
    eng::SpriteRegistry sprites;
    eng::FontRegistry fonts;
    eng::SoundRegistry sounds;
};

// Checks from coarse to fine: the manifests exist, they load, the files they name exist. An empty
// result means success. After an error the registries may be partly filled, so the caller should
// not go on with them.
std::string loadAssets(const std::string& dir, Assets& a) {
    const std::string sprites = dir + "/sprites.txt", fonts = dir + "/fonts.txt", sounds = dir + "/sounds.txt";
    for (const std::string& m : {sprites, fonts, sounds}) {
        std::error_code ec;
        if (!fs::is_regular_file(m, ec)) return "missing asset: " + m;
    }
    // All three loaders run while the list is built; the first error in list order is the one
    // returned.
    for (const std::string& err : {eng::loadSpriteManifest(sprites, a.sprites),
                                   eng::loadFontManifest(fonts, a.fonts),
                                   eng::loadSoundManifest(sounds, a.sounds)})
        if (!err.empty()) return err;
    for (const std::string& err : {missingFile(a.sprites, dir, sprites), missingFile(a.fonts, dir, fonts),
                                   missingFile(a.sounds, dir, sounds)})
        if (!err.empty()) return err;
    return {};
}

// The folder where saves go; an empty reason means it takes files.
std::string checkSaveFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The folder test decides, not the result of creating it, so a folder that already exists
    // passes. The error text gives the reason when creation failed; otherwise something that is no
    // folder is in the way.
    if (!isDir(dir)) return ec ? ec.message() : "not a folder";
    return eng::probeWritableFolder(dir);
}

// Plays the entries due at this frame. The script must be sorted by frame, and next belongs to the
// caller, who keeps it between calls. With entries at frames 3, 3 and 5, frame 3 plays two and
// leaves next at 2; frame 4 plays none.
void applyInput(const std::vector<ScriptedInput>& script, std::size_t& next, std::int64_t frame,
                eng::InputFrame& in) {
    while (next < script.size() && script[next].frame <= frame) {
        const ScriptedInput& s = script[next++];
        // An entry whose frame has already gone by is dropped rather than played late.
        if (s.frame < frame) continue;
        if (s.kind == ScriptedInput::Click) {
            in.mouseSeen = true;
            in.mouseX = s.x;
            in.mouseY = s.y;
            in.mouseLeft = true;
        } else {
            in.keys.push_back({s.key, s.kind == ScriptedInput::KeyDown});
        }
    }
}

void describeServices(eng::LocalGameServices& services, const eng::Settings& settings) {
    std::vector<std::string> boards, achievements;
    for (const std::string& k : settings.keys()) {
        // Keys with a dot are left out, and the rest are sorted by how they begin: ranking1 would
        // be a board, conquista1 an achievement and ranking1.name neither. rfind with position 0
        // tests for a prefix.
        if (k.find('.') != std::string::npos) continue;
        if (k.rfind("ranking", 0) == 0) boards.push_back(k);
        else if (k.rfind("conquista", 0) == 0) achievements.push_back(k);
    }
    services.describeFromSettings(settings, boards, achievements);
}

} // namespace

Folders findFolders() {
    Folders f;
    const char* data = std::getenv("QUABRIX_DATA_DIR");
    const char* assets = std::getenv("QUABRIX_ASSET_DIR");
    fs::path share;
    if (std::string exe = eng::sdl::executableFolder(); !exe.empty())
        share = fs::path(exe) / ".." / "share" / "quabrix";
    // Both folders must be there for the installed pair to count, so installed data is not
    // combined with build-tree assets or the other way round. An environment variable still
    // replaces its own folder alone.
    bool installed = !share.empty() && isDir(share / "data") && isDir(share / "assets");
    // weakly_canonical removes the ".." step: a program in /opt/q/bin gets
    // /opt/q/share/quabrix/data, provided no links are involved.
    f.data = data ? data : installed ? fs::weakly_canonical(share / "data").string() : QUABRIX_DATA_DIR_DEFAULT;
    f.assets = assets ? assets : installed ? fs::weakly_canonical(share / "assets").string() : QUABRIX_ASSET_DIR_DEFAULT;
    return f;
}

int run(const CommandLine& cl) {
    if (cl.benchStartup) std::cout << "bench: main_ns=" << epochNs() << std::endl;
    Folders folders = findFolders();
    Assets assets;
    if (std::string err = loadAssets(folders.assets, assets); !err.empty()) {
        std::cerr << "quabrix: " << err << '\n';
        return 1;
    }

    // Held by pointer so that it can be closed explicitly below, after the world. The services
    // also reach it through this variable when they show a notice.
    std::unique_ptr<eng::sdl::Backend> backend;
    try {
        eng::sdl::BackendOptions bo;
        bo.scale = cl.scale;
        bo.assetDir = folders.assets;
        if (cl.benchStartup) bo.windowShown = [] { std::cout << "bench: window_ns=" << epochNs() << std::endl; };
        backend = std::make_unique<eng::sdl::Backend>(bo, assets.sprites, assets.fonts, assets.sounds);
    } catch (const std::exception& e) {
        std::cerr << "quabrix: " << e.what() << '\n';
        return 1;
    }

    std::string saveDir = cl.saveDir.empty() ? eng::sdl::preferencePath("quabrix", "Quabrix") : cl.saveDir;
    bool warned = false;
    if (saveDir.empty()) {
        warn("there is no folder for saves; progress is kept only while the game runs");
        warned = true;
    } else if (std::string why = checkSaveFolder(saveDir); !why.empty()) {
        warn("the save folder " + saveDir + " cannot be used (" + why +
             "); progress is kept only while the game runs");
        warned = true;
    }
    // The storage is created even when the folder was refused, so the rest of the program needs no
    // special case for it.
    eng::Storage storage(saveDir);
    // Having said so once, the refusals of each later save are no news.
    storage.setWarningSink([warned](const std::string& msg) {
        // Messages are recognised by their opening words, so this filter depends on the wording
        // the storage uses. The flag is copied into the lambda and must have its final value by
        // now.
        if (warned && msg.rfind("the save folder ", 0) == 0) return;
        warn(msg);
    });

    // The services need to ask for the language but are built before the world. They hold this
    // pointer by reference: until it is set below the answer is English, and afterwards it follows
    // the game's current choice.
    eng::World* worldPtr = nullptr;
    eng::LocalGameServices services(
        storage,
        [&worldPtr] {
            return worldPtr && G(*worldPtr).idioma == "portugues" ? eng::TextLanguage::Portuguese
                                                                  : eng::TextLanguage::English;
        },
        [&backend](const std::string& title, const std::string& text) { backend->showNotice(title, text); });
    eng::LocalAnalytics analytics(storage);

    eng::Platform p;
    p.canvas = &backend->canvas();
    p.audio = &backend->audio();
    p.storage = &storage;
    p.services = &services;
    p.analytics = &analytics;
    p.browser = &backend->browser();
    p.dialog = &backend->dialog();
    p.system = &backend->system();
    p.sprites = &assets.sprites;
    p.fonts = &assets.fonts;
    // Declared after the parts it points to, so on an early return it is also destroyed before
    // them.
    auto world = std::make_unique<eng::World>(p);
    worldPtr = world.get();
    backend->setModalLook(dialogLook(assets.sprites, assets.fonts,
                                     [&worldPtr] { return worldPtr && G(*worldPtr).idioma == "portugues"; }));
    world->log().setEcho(cl.debugLog);

    try {
        installGame(*world, GameConfig{folders.data});
    } catch (const std::exception& e) {
        std::cerr << "quabrix: " << e.what() << '\n';
        return 2;
    }
    // The settings are looked up after installGame() and may be null; then no boards or
    // achievements are described.
    if (const eng::Settings* s = G(*world).settings) describeServices(services, *s);
    // Comes before the range check, so that a catalogue without scenes still has one to start in.
    if (world->sceneCount() == 0) addPlaceholderScene(*world);
    if (cl.scene >= world->sceneCount()) {
        std::cerr << "quabrix: there is no scene " << cl.scene << " (the catalogue has 0 to "
                  << world->sceneCount() - 1 << ")\n";
        return 2;
    }
    try {
        // The parser refuses negative scene numbers, so a negative value from it means that none
        // was asked for, and the game starts in scene 0.
        world->enterSceneNow(cl.scene >= 0 ? cl.scene : 0);
    } catch (const std::exception& e) {
        std::cerr << "quabrix: " << e.what() << '\n';
        return 2;
    }

    eng::sdl::LoopOptions lo;
    lo.maxFrames = cl.frames;
    // A screenshot run does not wait for real time between frames.
    lo.paced = cl.screenshot.empty();
    // The cursor for applyInput() lives out here because the hook refers to it on each step.
    std::size_t next = 0;
    // Script frames count from 1, so an entry for frame 1 is played when the loop reports frame 0.
    if (!cl.input.empty())
        lo.beforeStep = [&](std::int64_t frame, eng::InputFrame& in) { applyInput(cl.input, next, frame + 1, in); };
    if (cl.benchStartup)
        lo.afterFirstPresent = [] { std::cout << "bench: first_frame_ns=" << epochNs() << std::endl; };
    eng::sdl::LoopStats stats;
    try {
        stats = eng::sdl::runLoop(*backend, *world, lo);
    } catch (const std::exception& e) {
        // Whatever went wrong, the window closes and the sound stops properly.
        std::cerr << "quabrix: " << e.what() << '\n';
        world.reset();
        backend.reset();
        return 1;
    }
    if (cl.benchStartup)
        std::cout << "bench: steps=" << stats.steps << " dropped=" << stats.dropped
                  << " renderer=" << backend->rendererName() << " vsync=" << backend->vsync()
                  << " sheets=" << backend->sheetsLoaded() << std::endl;

    int status = 0;
    if (!cl.screenshot.empty()) {
        // The picture must be taken while the backend is still open. A failed write changes the
        // exit status but does not skip the orderly closing below.
        if (std::string err = backend->screenshot(cl.screenshot); !err.empty()) {
            std::cerr << "quabrix: cannot write the screenshot: " << err << '\n';
            status = 1;
        }
    }
    // The world goes first: its instances may still hold sounds and pictures.
    world.reset();
    backend.reset();
    return status;
}

} // namespace quabrix::app
