/*
 * Runs the whole game on the real SDL backend, frame by frame, under the control of a test. The
 * constructor loads the asset manifests, builds the backend, storage and local services, hands
 * them to a World and enters scene 0. Input methods push SDL events, which take effect when step
 * polls them, advances the world and presents the picture; tap and click do that stepping
 * themselves. Positions are given in the game's view and converted for the window's current size.
 * Warnings from the backend and the storage collect in one list, and save values are read back
 * through the storage the game uses.
 */
#include "tests/e2e/session.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/gfx/gfx.h"
#include "engine/sdl/test_support.h"
#include "engine/sdl/view.h"
#include "engine/services/settings.h"
#include "game/app/dialog_look.h"
#include "game/common/game.h"

namespace fs = std::filesystem;

namespace quabrix::e2e {

// The final 0 leaves a variable alone if it is already set, so a test or the person running it can
// choose another driver. SDL reads these when it starts, so this must run before the backend is
// built.
void useTestDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // SDL would otherwise turn an interrupt signal into a quit event for the game; this way Ctrl-C
    // stops the test program.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    // The dummy window never has the focus, and SDL mutes controllers of unfocused windows.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
}

// The environment variable wins over the path compiled in, even when it is set to an empty string.
std::string dataDir() {
    const char* env = std::getenv("QUABRIX_DATA_DIR");
    return env ? env : QUABRIX_E2E_DATA;
}

std::string assetDir() {
    const char* env = std::getenv("QUABRIX_ASSET_DIR");
    return env ? env : QUABRIX_E2E_ASSETS;
}

fs::path shotRoot() {
    const char* env = std::getenv("QUABRIX_E2E_SHOTS");
    return env ? fs::path(env) : fs::path(QUABRIX_E2E_SHOTS_DEFAULT);
}

namespace {

void loadAssets(const std::string& dir, eng::SpriteRegistry& sprites, eng::FontRegistry& fonts,
                eng::SoundRegistry& sounds) {
    // All three manifests are loaded before the first error is looked at, because the list is
    // built in full first. An empty string means success.
    for (const std::string& err : {eng::loadSpriteManifest(dir + "/sprites.txt", sprites),
                                   eng::loadFontManifest(dir + "/fonts.txt", fonts),
                                   eng::loadSoundManifest(dir + "/sounds.txt", sounds)})
        if (!err.empty()) throw std::runtime_error("assets: " + err);
}

// What the program does with the build's settings: the local boards get their names.
void describeServices(eng::LocalGameServices& services, const eng::Settings& settings) {
    std::vector<std::string> boards, achievements;
    for (const std::string& k : settings.keys()) {
        // Keys with a dot are passed over: ranking1 would count as a board, ranking1.x would not.
        // The rfind calls with position 0 test for a prefix.
        if (k.find('.') != std::string::npos) continue;
        if (k.rfind("ranking", 0) == 0) boards.push_back(k);
        else if (k.rfind("conquista", 0) == 0) achievements.push_back(k);
    }
    services.describeFromSettings(settings, boards, achievements);
}

} // namespace

Session::Session(const SessionOptions& options) : options_(options) {
    useTestDrivers();
    loadAssets(options.assetDir, sprites_, fonts_, sounds_);
    eng::sdl::BackendOptions bo;
    bo.scale = 1;
    bo.assetDir = options.assetDir;
    bo.warn = [this](const std::string& m) { warnings_.push_back(m); };
    backend_ = std::make_unique<eng::sdl::Backend>(bo, sprites_, fonts_, sounds_);
    fs::create_directories(options.saveDir);
    storage_ = std::make_unique<eng::Storage>(options.saveDir);
    storage_->setWarningSink([this](const std::string& m) { warnings_.push_back(m); });
    services_ = std::make_unique<eng::LocalGameServices>(
        *storage_,
        [this] {
            // The services are built before the world, so world_ may still be null when this is
            // asked; English is the answer until then.
            return world_ && G(*world_).idioma == "portugues" ? eng::TextLanguage::Portuguese
                                                               : eng::TextLanguage::English;
        },
        [this](const std::string& title, const std::string& text) {
            if (options_.gameDialogs) backend_->showNotice(title, text);
        });
    analytics_ = std::make_unique<eng::LocalAnalytics>(*storage_);
    // The Platform holds plain pointers into this Session, so what they point to must outlive the
    // world.
    eng::Platform p;
    p.canvas = &backend_->canvas();
    p.audio = &backend_->audio();
    p.storage = storage_.get();
    p.services = services_.get();
    p.analytics = analytics_.get();
    p.browser = &browser_;
    p.dialog = options.gameDialogs ? &backend_->dialog() : &dialog_;
    p.system = &backend_->system();
    p.sprites = &sprites_;
    p.fonts = &fonts_;
    // A fixed seed makes the game's own random choices repeat from run to run.
    p.seed = 20240501;
    world_ = std::make_unique<eng::World>(p);
    if (options.gameDialogs)
        backend_->setModalLook(app::dialogLook(sprites_, fonts_, [this] {
            return world_ && G(*world_).idioma == "portugues";
        }));
    installGame(*world_, GameConfig{options.dataDir});
    // installGame has to run first, since the settings are looked up in the game state it sets up.
    // They may be null, and then the boards keep no names.
    if (const eng::Settings* s = G(*world_).settings) describeServices(*services_, *s);
    world_->enterSceneNow(0);
    if (!options.shotDir.empty()) fs::create_directories(options.shotDir);
}

// The order matters: the virtual controller goes while SDL is still running, and the world goes
// before the backend whose canvas and audio it points to.
Session::~Session() {
    pad_.reset();
    world_.reset();
    backend_.reset();
}

// Stops early once the game has ended, so a caller may ask for more frames than remain.
void Session::step(int n) {
    for (int i = 0; i < n && !world_->ended(); ++i) {
        // The player's mouse rests over the middle of the window, where a real window often
        // finds it: over the menus, which the keys must still drive.
        if (frames_ < 2)
            eng::sdl::testing::pushMouseMotion(toWindowX(eng::sdl::kViewWidth / 2.0),
                                               toWindowY(eng::sdl::kViewHeight / 2.0));
        // Polling first means events pushed before this call act in this very frame, and the
        // picture presented already shows their effect.
        eng::InputFrame in = backend_->poll();
        world_->step(in);
        backend_->present();
        ++frames_;
    }
}

// Returns how many frames it took, counting from 1, or -1 on running out of frames or the game
// ending. The condition is tested after each step, so at least one step is tried even if it
// already holds.
int Session::stepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
        step();
        if (pred()) return i;
        if (world_->ended()) return -1;
    }
    return -1;
}

void Session::keyDown(const std::string& name) {
    if (!eng::sdl::testing::pushKey(name, true)) throw std::runtime_error("no key " + name);
}
void Session::keyUp(const std::string& name) {
    if (!eng::sdl::testing::pushKey(name, false)) throw std::runtime_error("no key " + name);
}
// Press and release fall in separate frames, so the game sees the key held for one whole frame.
void Session::tap(const std::string& name) {
    keyDown(name);
    step();
    keyUp(name);
    step();
}

// The window size is read on each call, so the result follows a resize. For a view 832 wide drawn
// at r.x = 120 with r.w = 960, x = 416 gives 120 + 480 = 600.
double Session::toWindowX(double x) const {
    eng::sdl::ViewRect r = eng::sdl::letterbox(backend_->windowWidth(), backend_->windowHeight());
    return r.x + x * r.w / eng::sdl::kViewWidth;
}
double Session::toWindowY(double y) const {
    eng::sdl::ViewRect r = eng::sdl::letterbox(backend_->windowWidth(), backend_->windowHeight());
    return r.y + y * r.h / eng::sdl::kViewHeight;
}

// SDL gives touch positions as fractions of the window from 0 to 1, hence the division after the
// conversion to window pixels.
void Session::fingerDown(long long id, double x, double y) {
    eng::sdl::testing::pushFinger(id, toWindowX(x) / backend_->windowWidth(), toWindowY(y) / backend_->windowHeight(),
                                  true);
}
void Session::fingerUp(long long id, double x, double y) {
    eng::sdl::testing::pushFinger(id, toWindowX(x) / backend_->windowWidth(), toWindowY(y) / backend_->windowHeight(),
                                  false, true);
}

// The pointer is moved first so that it already rests on the target when the press arrives.
void Session::click(double x, double y) {
    eng::sdl::testing::pushMouseMotion(toWindowX(x), toWindowY(y));
    eng::sdl::testing::pushMouseButton(toWindowX(x), toWindowY(y), true);
    step();
    eng::sdl::testing::pushMouseButton(toWindowX(x), toWindowY(y), false);
    step();
}

// A controller already plugged in is replaced. The returned reference ends with unplugPad or the
// next plugPad, and the game notices the arrival on a later step.
eng::sdl::VirtualPad& Session::plugPad() {
    pad_.emplace();
    if (!pad_->attached()) throw std::runtime_error("no virtual controller");
    return *pad_;
}

void Session::unplugPad() { pad_.reset(); }

std::string Session::shot(const std::string& name) {
    if (options_.shotDir.empty()) return {};
    char prefix[16];
    // The counter keeps pictures sorted in the order taken: a second shot named "end" becomes
    // 02-end.png. Calls without a shot folder return earlier and use no number.
    std::snprintf(prefix, sizeof prefix, "%02d-", ++shots_);
    std::string path = (options_.shotDir / (prefix + name + ".png")).string();
    if (std::string err = backend_->screenshot(path); !err.empty()) throw std::runtime_error("screenshot: " + err);
    return path;
}

// Opens and closes the save on each call, so the answer reflects what is stored at that moment and
// no handle stays open while the game runs on.
double Session::saveReal(const std::string& section, const std::string& key, double def) {
    auto ini = storage_->open("SaveGame.sav");
    double v = ini.readReal(section, key, def);
    ini.close();
    return v;
}

std::string Session::saveString(const std::string& section, const std::string& key, const std::string& def) {
    auto ini = storage_->open("SaveGame.sav");
    std::string v = ini.readString(section, key, def);
    ini.close();
    return v;
}

} // namespace quabrix::e2e
