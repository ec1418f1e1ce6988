// The whole backend under a world: several scenes, a few hundred frames, keys, a virtual
// controller plugged in and out, and a clean end.
#include <optional>

#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/sdl/virtual_pad.h"
#include "engine/storage/ini_file.h"
#include "tests/engine/sdl/backend_fixture.h"

namespace eng::sdl::testing {
namespace {

// The Watcher fills this while the loop runs, and the test reads it after runLoop returns, so the
// checks never need to reach the object itself.
struct Seen {
    std::vector<int> scenes;
    std::vector<SystemNotice> notices;
    double maxStick = 0;
    double maxTrigger = 0;
    int facePresses = 0;
    int enterPresses = 0;
    // Starts true so that the final EXPECT_FALSE can pass only if a GamepadLost notice really came
    // and the pad was already reported as gone by then.
    bool connectedAfterLoss = true;
    std::int64_t lastFrame = 0;
};

// Must point at a live Seen before any step, notice or key reaches the Watcher, as those handlers
// use it without a null check.
Seen* seen = nullptr;
SoundId smokeSound = kNoSound;
constexpr int kPad = 1;   // the first controller on every system but Windows

// Lives through every scene, watching what the engine reports.
class Watcher : public Object<Watcher> {
public:
    static constexpr const char* kName = "SmokeWatcher";
    void onCreate(World& w) override {
        // Only scene 0 places a Watcher, so it has to outlive the scene changes at frames 100 and
        // 200 to go on recording.
        persistent = true;
        sprite = 0;
        w.audio().play(smokeSound, 1, true);
    }
    void onSystemNotice(World& w, const SystemNotice& n) override {
        seen->notices.push_back(n);
        if (n.kind == NoticeKind::GamepadLost) seen->connectedAfterLoss = w.gamepads().connected(n.pad);
    }
    void onKeyPressed(World&, Key k) override {
        if (k == Key::Enter) ++seen->enterPresses;
    }
    void onStep(World& w) override {
        seen->lastFrame = w.frameCount();
        // Adds a scene only when the index changes, so 300 steps leave three entries. The empty
        // check must come first, because back() needs an element.
        if (seen->scenes.empty() || seen->scenes.back() != w.sceneIndex()) seen->scenes.push_back(w.sceneIndex());
        // The highest value is kept because the script returns the stick to 0 at frame 60, long
        // before the test looks.
        seen->maxStick = std::max(seen->maxStick, w.gamepads().axis(kPad, PadAxis::LeftH));
        seen->maxTrigger = std::max(seen->maxTrigger, w.gamepads().buttonValue(kPad, PadButton::TriggerR));
        // The button is held from frame 40 to 60 and again from 70 to 80. The expected count of 2
        // holds only if pressed() reports the change and not the hold.
        if (w.gamepads().pressed(kPad, PadButton::Face1)) ++seen->facePresses;
        // Each scene lasts 100 frames; the last one ends the program.
        if (w.frameCount() % 100 == 0 && !w.nextScene()) w.endProgram();
    }
    void onDraw(World& w, Canvas& c) override {
        drawSelf(w, c);
        c.drawText(0, "frame " + std::to_string(w.frameCount()), 10, 10, HAlign::Left, VAlign::Top, kWhite, 1);
        c.fillRect(0, 500, static_cast<double>(w.frameCount() % 832), 520, {200, 100, 0}, 0.7);
        // Frame 150 falls in the second scene, and the picture is still drawn after the change to
        // the third, so it must survive a change of scene.
        if (w.frameCount() == 150) picture_ = c.snapshotScene();
        if (picture_ != kNoPicture) c.drawPicture(picture_, 400, 300, 0.5);
    }
    void onDestroy(World& w) override { w.canvas().freePicture(picture_); }

private:
    PictureId picture_ = kNoPicture;
};

class SmokeTest : public BackendTest {};

TEST_F(SmokeTest, ScenesInputAndAControllerOnTheRealBackend) {
    // Declared before the World, so it is destroyed after it.
    Seen s;
    seen = &s;
    smokeSound = beep;
    Backend& b = open();
    Storage storage(dir);
    Platform p;
    p.canvas = &b.canvas();
    p.audio = &b.audio();
    p.storage = &storage;
    p.browser = &b.browser();
    p.dialog = &b.dialog();
    p.system = &b.system();
    p.sprites = &sprites;
    p.fonts = &fonts;
    World w(p);
    for (const char* name : {"one", "two", "three"}) {
        SceneDef def;
        def.name = name;
        // The scene count is 0 only on the first pass, so scenes two and three get no placements
        // of their own.
        if (w.sceneCount() == 0) def.placements.push_back({Watcher::typeId(), 0, 0});
        w.addScene(def);
    }
    w.enterSceneNow(0);

    std::optional<VirtualPad> pad;
    LoopOptions lo;
    lo.paced = false;
    // A backstop: the Watcher ends the world at frame 300, so reaching 1000 would show up in the
    // step count.
    lo.maxFrames = 1000;
    // The input script, keyed by frame. The pad exists only from frame 20, so each case that
    // dereferences it must come later.
    lo.beforeStep = [&](std::int64_t frame, InputFrame&) {
        switch (frame) {
        case 5: pushKey("Return", true); break;
        case 6: pushKey("Return", false); break;
        case 20: pad.emplace(); break;
        case 40:
            pad->setAxis(VirtualPad::axisLeftX(), 32767);
            pad->setAxis(VirtualPad::axisTriggerRight(), 32767);
            pad->setButton(VirtualPad::buttonA(), true);
            break;
        case 60:
            pad->setAxis(VirtualPad::axisLeftX(), 0);
            pad->setButton(VirtualPad::buttonA(), false);
            break;
        case 70: pad->setButton(VirtualPad::buttonA(), true); break;
        case 80: pad->setButton(VirtualPad::buttonA(), false); break;
        // Frame 220 leaves 80 frames for the loss to be noticed before the world ends.
        case 220: pad->detach(); break;
        default: break;
        }
    };
    LoopStats stats = runLoop(b, w, lo);

    EXPECT_TRUE(w.ended());
    EXPECT_FALSE(stats.quit);
    EXPECT_EQ(stats.steps, 300);
    EXPECT_EQ(s.scenes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(s.enterPresses, 1);
    // Stops the test here on a wrong count, since the next lines index both entries.
    ASSERT_EQ(s.notices.size(), 2u);
    EXPECT_EQ(s.notices[0].kind, NoticeKind::GamepadDiscovered);
    EXPECT_EQ(s.notices[0].pad, kPad);
    EXPECT_EQ(s.notices[1].kind, NoticeKind::GamepadLost);
    EXPECT_EQ(s.notices[1].pad, kPad);
    EXPECT_FALSE(s.connectedAfterLoss);
    EXPECT_GT(s.maxStick, 0.99);
    EXPECT_GT(s.maxTrigger, 0.99);
    EXPECT_EQ(s.facePresses, 2);
    EXPECT_EQ(b.padCount(), 0);
    seen = nullptr;
}

TEST_F(SmokeTest, ThePacedLoopStepsOncePerFrameAndClosingTheWindowEndsIt) {
    Backend& b = open();
    Storage storage(dir);
    Platform p;
    p.canvas = &b.canvas();
    p.audio = &b.audio();
    p.storage = &storage;
    p.sprites = &sprites;
    p.fonts = &fonts;
    World w(p);
    w.addScene({});
    w.enterSceneNow(0);
    LoopOptions lo;
    lo.maxFrames = 20;
    int presented = 0;
    // Counts its calls, to show that 20 steps trigger it once and not per frame.
    lo.afterFirstPresent = [&] { ++presented; };
    LoopStats stats = runLoop(b, w, lo);
    EXPECT_EQ(stats.steps, 20);
    EXPECT_EQ(w.frameCount(), 20);
    EXPECT_EQ(presented, 1);
    EXPECT_GE(stats.presents, 1);

    lo.maxFrames = -1;
    // The world has already counted 20 frames, so matching 3 relies on the loop numbering its
    // frames afresh in each run.
    lo.beforeStep = [](std::int64_t frame, InputFrame&) {
        if (frame == 3) pushQuit();
    };
    stats = runLoop(b, w, lo);
    EXPECT_TRUE(stats.quit);
    // Closing the window stops the loop but leaves the world itself not ended.
    EXPECT_FALSE(w.ended());
}

} // namespace
} // namespace eng::sdl::testing
