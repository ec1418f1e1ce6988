#pragma once
// Runs a world headless: recording canvas and audio, fake services, a temporary save folder,
// and input scripted frame by frame.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/services/fake_services.h"
#include "engine/storage/ini_file.h"
#include "engine/testing/recording.h"

namespace eng {

struct HarnessOptions {
    std::function<void(World&)> setup;    // registers scenes, types, game state
    std::uint32_t seed = 12345;
    bool loadAssets = true;               // the generated manifests, when the build made them
};

class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    World& world() { return *world_; }
    RecordingCanvas& canvas() { return canvas_; }
    RecordingAudioBackend& audioBackend() { return *audioBackend_; }
    Audio& audio() { return *audio_; }
    FakeGameServices& services() { return services_; }
    FakeAnalytics& analytics() { return analytics_; }
    FakeBrowser& browser() { return browser_; }
    FakeDialog& dialog() { return dialog_; }
    FakeSystemInfo& system() { return system_; }
    Storage& storage() { return *storage_; }
    const std::filesystem::path& saveDir() const { return dir_; }
    SpriteRegistry& sprites() { return sprites_; }
    FontRegistry& fonts() { return fonts_; }
    SoundRegistry& sounds() { return sounds_; }

    void enterScene(int index) { world_->enterSceneNow(index); }

    // Input for the coming frames. Held things stay held until let go.
    void keyDown(Key k);
    void keyUp(Key k);
    void tap(Key k);                        // down for one frame (steps it), up the next frame
    void mouseAt(double x, double y);
    void mouseDown();
    void mouseUp();
    void clickAt(double x, double y);       // press and release over two frames (steps both)
    void touchDown(long long id, double x, double y);
    void touchMove(long long id, double x, double y);
    void touchUp(long long id);
    void padConnect(int pad);
    void padDisconnect(int pad);
    void padButton(int pad, PadButton b, double value);
    void padAxis(int pad, PadAxis a, double value);
    void quit() { quit_ = true; }

    void step(int frames = 1);
    // Steps until pred holds (checked after each frame); returns the frames stepped, or -1.
    int stepUntil(const std::function<bool()>& pred, int maxFrames);

    // The save file, read and written as the game does.
    double saveReal(const std::string& file, const std::string& section, const std::string& key, double def);
    std::string saveString(const std::string& file, const std::string& section, const std::string& key,
                           const std::string& def);
    void setSaveReal(const std::string& file, const std::string& section, const std::string& key, double v);
    void setSaveString(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& v);

private:
    std::filesystem::path dir_;
    SpriteRegistry sprites_;
    FontRegistry fonts_;
    SoundRegistry sounds_;
    RecordingCanvas canvas_;
    std::unique_ptr<RecordingAudioBackend> audioBackend_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Storage> storage_;
    FakeGameServices services_;
    FakeAnalytics analytics_;
    FakeBrowser browser_;
    FakeDialog dialog_;
    FakeSystemInfo system_;
    std::unique_ptr<World> world_;

    InputFrame state_;                      // what persists from frame to frame
    std::vector<KeyEvent> keys_;
    std::vector<SystemNotice> notices_;
    bool quit_ = false;
};

// The folder the asset build writes to, or empty when unknown.
std::string assetDir();

} // namespace eng
