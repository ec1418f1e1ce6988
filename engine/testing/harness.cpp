/*
 * Runs a game world without a window by handing it recording and fake platform parts, then driving
 * it frame by frame from scripted input. The constructor builds the parts in dependency order and
 * the world last, since the world gets pointers to them. Input methods change the state that stays
 * held between frames or queue key events and notices; nothing reaches the world until step()
 * sends it. Saves go to a temporary folder that the destructor removes after the world.
 */
#include "engine/testing/harness.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace eng {

// The environment variable wins over the compiled-in default, even when it is set but empty; the
// constructor then skips the manifests.
std::string assetDir() {
    if (const char* env = std::getenv("QUABRIX_ASSET_DIR")) return env;
#ifdef QUABRIX_ASSET_DIR_DEFAULT
    return QUABRIX_ASSET_DIR_DEFAULT;
#else
    return {};
#endif
}

namespace {
// The process id keeps parallel test programs apart and the atomic counter keeps harnesses within
// one program apart. Process 4321 gets quabrix-test-4321-0, then quabrix-test-4321-1.
// create_directory returns false for a folder that already exists, so a leftover one is passed
// over rather than shared; other failures throw.
std::filesystem::path makeTempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto p = base / ("quabrix-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        if (std::filesystem::create_directory(p)) return p;
    }
}
} // namespace

GameHarness::GameHarness(HarnessOptions options) : dir_(makeTempDir()) {
    if (options.loadAssets) {
        std::string dir = assetDir();
        // Without sprites.txt none of the three manifests is tried, and the test runs with empty
        // registries.
        if (!dir.empty() && std::filesystem::exists(dir + "/sprites.txt")) {
            // Building the list runs all three loaders before the loop starts, so an error in one
            // does not stop the others. Errors are printed and construction goes on.
            for (const std::string& err : {loadSpriteManifest(dir + "/sprites.txt", sprites_),
                                           loadFontManifest(dir + "/fonts.txt", fonts_),
                                           loadSoundManifest(dir + "/sounds.txt", sounds_)})
                if (!err.empty()) std::cerr << "harness: " << err << '\n';
        }
    }
    // The audio parts are made after the sound manifest has been read and take the registry by
    // name, so keep them below the loading.
    audioBackend_ = std::make_unique<RecordingAudioBackend>(sounds_);
    audio_ = std::make_unique<Audio>(sounds_, *audioBackend_);
    storage_ = std::make_unique<Storage>(dir_);
    system_.os = OsType::Linux;
    Platform p;
    p.canvas = &canvas_;
    p.audio = audio_.get();
    p.storage = storage_.get();
    p.services = &services_;
    p.analytics = &analytics_;
    p.browser = &browser_;
    p.dialog = &dialog_;
    p.system = &system_;
    p.sprites = &sprites_;
    p.fonts = &fonts_;
    p.seed = options.seed;
    world_ = std::make_unique<World>(p);
    // Setup runs once the world is complete, so it can register scenes straight away; no frame has
    // been stepped yet.
    if (options.setup) options.setup(*world_);
}

GameHarness::~GameHarness() {
    // The world goes before its save folder, so whatever it still does while closing finds the
    // folder in place. The error_code form of remove_all keeps a failed removal from throwing out
    // of the destructor.
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void GameHarness::keyDown(Key k) { keys_.push_back({k, true}); }
void GameHarness::keyUp(Key k) { keys_.push_back({k, false}); }

// The release is queued after the step, so the world hears of it in the next step() and not before
// tap() returns.
void GameHarness::tap(Key k) {
    keyDown(k);
    step();
    keyUp(k);
}

void GameHarness::mouseAt(double x, double y) {
    state_.mouseSeen = true;
    state_.mouseX = x;
    state_.mouseY = y;
}

// The press happens wherever mouseAt last put the pointer.
void GameHarness::mouseDown() { state_.mouseSeen = true; state_.mouseLeft = true; }
void GameHarness::mouseUp() { state_.mouseLeft = false; }

void GameHarness::clickAt(double x, double y) {
    mouseAt(x, y);
    mouseDown();
    step();
    mouseUp();
    step();
}

void GameHarness::touchDown(long long id, double x, double y) {
    // Dropping an earlier touch with the same id first keeps ids unique in the list, so a repeated
    // touchDown moves the finger instead of adding a second one.
    touchUp(id);
    state_.mouseSeen = false;
    state_.touches.push_back({id, x, y});
}

void GameHarness::touchMove(long long id, double x, double y) {
    for (auto& t : state_.touches)
        if (t.id == id) { t.x = x; t.y = y; }
}

void GameHarness::touchUp(long long id) {
    auto& t = state_.touches;
    t.erase(std::remove_if(t.begin(), t.end(), [&](const TouchPoint& p) { return p.id == id; }), t.end());
}

void GameHarness::padConnect(int pad) {
    if (pad < 0 || pad >= kMaxPads) return;
    // Starting from a fresh state means buttons and axes set before a reconnect do not carry over.
    // The notice waits in the queue for the next step.
    state_.pads[static_cast<std::size_t>(pad)] = PadState{};
    state_.pads[static_cast<std::size_t>(pad)].connected = true;
    notices_.push_back({NoticeKind::GamepadDiscovered, pad});
}

void GameHarness::padDisconnect(int pad) {
    if (pad < 0 || pad >= kMaxPads) return;
    state_.pads[static_cast<std::size_t>(pad)] = PadState{};
    notices_.push_back({NoticeKind::GamepadLost, pad});
}

// The value stays until it is set again or the pad is connected or disconnected, so a press needs
// a second call with 0 to end it.
void GameHarness::padButton(int pad, PadButton b, double value) {
    if (pad < 0 || pad >= kMaxPads) return;
    state_.pads[static_cast<std::size_t>(pad)].buttons[static_cast<std::size_t>(padButtonIndex(b))] = value;
}

void GameHarness::padAxis(int pad, PadAxis a, double value) {
    if (pad < 0 || pad >= kMaxPads) return;
    state_.pads[static_cast<std::size_t>(pad)].axes[static_cast<std::size_t>(padAxisIndex(a))] = value;
}

void GameHarness::step(int frames) {
    for (int f = 0; f < frames; ++f) {
        // Held state is copied into each frame, while key events and notices are moved out of
        // their queues. With step(3), a queued key press arrives in the first frame and the other
        // two get no key event. Once quit() was called, each later frame carries the flag.
        InputFrame in = state_;
        in.keys.swap(keys_);
        in.notices.swap(notices_);
        in.quit = quit_;
        keys_.clear();
        notices_.clear();
        // A finger that lifted leaves no mouse position behind it.
        if (state_.touches.empty() && !state_.mouseLeft && !in.mouseSeen) in.mouseSeen = false;
        world_->step(in);
        // While a finger is down, a position given by mouseAt lasts for one frame.
        if (!state_.touches.empty()) state_.mouseSeen = false;
    }
}

// The condition is not looked at before the first step, so success returns at least 1: a condition
// that comes true in the third frame returns 3. A maxFrames of 0 returns -1 without stepping.
int GameHarness::stepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int f = 1; f <= maxFrames; ++f) {
        step();
        if (pred()) return f;
    }
    return -1;
}

double GameHarness::saveReal(const std::string& file, const std::string& section, const std::string& key,
                             double def) {
    // The file is opened anew on each call, so a test asks the storage afresh instead of keeping
    // an old copy.
    IniFile ini = storage_->open(file);
    return ini.readReal(section, key, def);
}

std::string GameHarness::saveString(const std::string& file, const std::string& section, const std::string& key,
                                    const std::string& def) {
    IniFile ini = storage_->open(file);
    return ini.readString(section, key, def);
}

void GameHarness::setSaveReal(const std::string& file, const std::string& section, const std::string& key,
                              double v) {
    IniFile ini = storage_->open(file);
    ini.writeReal(section, key, v);
    ini.close();
}

void GameHarness::setSaveString(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& v) {
    IniFile ini = storage_->open(file);
    ini.writeString(section, key, v);
    ini.close();
}

} // namespace eng
