#pragma once
// One run of the game as a player starts it, inside the test: the real SDL backend (dummy
// drivers), the real save folder, local services and analytics, the whole game installed.
// Only the browser and the yes/no question are fakes, so nothing needs a person.
// Input goes in as SDL events (keys, fingers, mouse) or through a virtual controller, and
// each step polls, runs one frame and presents it, as fast as the machine allows.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/virtual_pad.h"
#include "engine/services/fake_services.h"
#include "engine/services/local_services.h"
#include "engine/storage/ini_file.h"
#include "game/common/globals.h"

namespace quabrix::e2e {

// Sets the dummy drivers unless the caller chose others (the screenshot run under Xvfb).
void useTestDrivers();

// The source data and the built assets, unless QUABRIX_DATA_DIR / QUABRIX_ASSET_DIR say otherwise.
std::string dataDir();
std::string assetDir();
// Where screenshots go: QUABRIX_E2E_SHOTS, else e2e-screens in the build folder.
std::filesystem::path shotRoot();

struct SessionOptions {
    std::filesystem::path saveDir;
    std::filesystem::path shotDir;   // empty: no screenshots
    std::string dataDir = e2e::dataDir();
    std::string assetDir = e2e::assetDir();
    // The program's own question box and boards, in the game's look, instead of the fakes.
    bool gameDialogs = false;
};

class Session {
public:
    explicit Session(const SessionOptions& options);   // the program starts: scene 0
    ~Session();                                         // the program ends: world, then backend
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    eng::World& world() { return *world_; }
    Globals& g() { return G(*world_); }
    eng::sdl::Backend& backend() { return *backend_; }
    eng::FakeBrowser& browser() { return browser_; }
    eng::FakeDialog& dialog() { return dialog_; }
    eng::LocalGameServices& services() { return *services_; }
    eng::Storage& storage() { return *storage_; }
    std::int64_t frames() const { return frames_; }
    const std::vector<std::string>& warnings() const { return warnings_; }

    // One frame: the events so far, one world step, one present.
    void step(int n = 1);
    // Steps until pred holds after a frame; the frames stepped, or -1 after maxFrames.
    int stepUntil(const std::function<bool()>& pred, int maxFrames);

    // Keys by SDL's names ("Return", "Space", "W", "Left", "Backspace").
    void keyDown(const std::string& name);
    void keyUp(const std::string& name);
    void tap(const std::string& name);           // down for one frame, then up (steps twice)
    // Scene pixels, turned into the window's coordinates.
    void fingerDown(long long id, double x, double y);
    void fingerUp(long long id, double x, double y);
    void click(double x, double y);              // press and release (steps twice)

    // A controller plugged in; the game hears of it in the next frames.
    eng::sdl::VirtualPad& plugPad();
    void unplugPad();
    eng::sdl::VirtualPad* pad() { return pad_ ? &*pad_ : nullptr; }

    // Saves what the window shows as NN-name.png; returns the path (empty with no shot folder).
    std::string shot(const std::string& name);

    double saveReal(const std::string& section, const std::string& key, double def);
    std::string saveString(const std::string& section, const std::string& key, const std::string& def);

private:
    double toWindowX(double x) const;
    double toWindowY(double y) const;

    SessionOptions options_;
    std::vector<std::string> warnings_;
    eng::SpriteRegistry sprites_;
    eng::FontRegistry fonts_;
    eng::SoundRegistry sounds_;
    std::unique_ptr<eng::sdl::Backend> backend_;
    std::unique_ptr<eng::Storage> storage_;
    std::unique_ptr<eng::LocalGameServices> services_;
    std::unique_ptr<eng::LocalAnalytics> analytics_;
    eng::FakeBrowser browser_;
    eng::FakeDialog dialog_;
    std::unique_ptr<eng::World> world_;
    std::optional<eng::sdl::VirtualPad> pad_;
    std::int64_t frames_ = 0;
    int shots_ = 0;
};

} // namespace quabrix::e2e
