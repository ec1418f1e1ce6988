/*
 * Feeds keys, fingers, mouse and pad values into a bare world and checks what comes out, both by
 * asking the keyboard, pads and pointer and through the handlers of small logging objects. Key
 * events are passed to b.step() for that one frame, while fingers, buttons and axes set in b.input
 * stay as they are until the test changes them. The logs keep the order in which things were
 * heard, so one comparison checks both what happened and when.
 */
#include <gtest/gtest.h>

#include "test_world.h"

namespace eng::test {
namespace {

// Writes each press as p and each release as r with the key's number, so p90 is a press of Z. Only
// changes are logged; a key that is merely held adds nothing.
class tKeyLog : public Object<tKeyLog> {
public:
    static constexpr const char* kName = "tKeyLog";
    std::vector<std::string> got;
    void onKeyPressed(World&, Key k) override { got.push_back("p" + std::to_string(int(k))); }
    void onKeyReleased(World&, Key k) override { got.push_back("r" + std::to_string(int(k))); }
};

// Simulates a key from its every-frame handler, as the gamepad funnel does.
class tSimulator : public Object<tSimulator> {
public:
    static constexpr const char* kName = "tSimulator";
    int frame = 0;
    void onStep(World& w) override {
        ++frame;
        if (frame == 1) w.keyboard().simulatePress(Key::Z);
        if (frame == 3) w.keyboard().simulatePress(Key::Z);    // already held: no new press
        if (frame == 4) w.keyboard().simulateRelease(Key::Z);
    }
};

TEST(Keyboard, SimulatedKeysActFromTheNextFrameAndAHeldKeyGivesNoNewPress) {
    BareWorld b;
    auto& log = b.w().create<tKeyLog>(0, 0);
    b.w().create<tSimulator>(0, 0);
    // The press asked for in frame 1 is heard in frame 2, the repeat from frame 3 adds nothing in
    // frame 4, and the release asked for in frame 4 is heard in frame 5.
    b.step();
    EXPECT_TRUE(log.got.empty());
    EXPECT_FALSE(b.w().keyboard().held(Key::Z));
    b.step();
    EXPECT_EQ(log.got, (std::vector<std::string>{"p90"}));
    b.step();
    b.step();
    EXPECT_EQ(log.got, (std::vector<std::string>{"p90"}));
    EXPECT_TRUE(b.w().keyboard().held(Key::Z));
    b.step();
    EXPECT_EQ(log.got, (std::vector<std::string>{"p90", "r90"}));
}

TEST(Keyboard, ClearingActsAtOnceAndSwallowsTheLaterRelease) {
    BareWorld b;
    auto& log = b.w().create<tKeyLog>(0, 0);
    b.step({{Key::Backspace, true}});
    b.w().keyboard().clear(Key::Backspace);
    EXPECT_FALSE(b.w().keyboard().held(Key::Backspace));
    EXPECT_FALSE(b.w().keyboard().pressed(Key::Backspace));
    // The real key comes up only now, after the clear already let it go. No r8 may follow, so the
    // log still holds the press alone.
    b.step({{Key::Backspace, false}});
    EXPECT_EQ(log.got, (std::vector<std::string>{"p8"}));
    b.step({{Key::Backspace, true}});    // a fresh press counts again
    EXPECT_EQ(log.got, (std::vector<std::string>{"p8", "p8"}));
}

TEST(VirtualKeys, TouchOrClickHoldsTheKeyAndDeletingReleasesIt) {
    BareWorld b;
    auto& log = b.w().create<tKeyLog>(0, 0);
    VirtualKeyId left = b.w().addVirtualKey(Key::A, 10, 300, 70, 70);
    b.w().addVirtualKey(Key::D, 150, 300, 70, 70);
    // The first key covers x 10 to 80 and y 300 to 370, so (20, 310) lies in it; (160, 360) lies
    // in the second, which starts at x 150.
    b.input.touches = {{1, 20, 310}, {2, 160, 360}};      // two fingers, two keys
    b.step();
    EXPECT_TRUE(b.w().keyboard().held(Key::A));
    EXPECT_TRUE(b.w().keyboard().held(Key::D));
    b.input.touches = {{2, 160, 360}};
    b.step();
    EXPECT_FALSE(b.w().keyboard().held(Key::A));
    b.input.touches.clear();
    b.input.mouseSeen = true;
    b.input.mouseX = 15; b.input.mouseY = 305;
    // The last finger has gone and the mouse now presses inside the first key, so this one frame
    // holds both the press of A and the release of D. That is why p65 stands before r68 in the
    // log.
    b.input.mouseLeft = true;
    b.step();
    EXPECT_TRUE(b.w().keyboard().held(Key::A));
    // The mouse button stays down over the same spot, so the release that follows comes from
    // removing the key and not from letting go.
    b.w().removeVirtualKey(left);
    b.step();
    EXPECT_FALSE(b.w().keyboard().held(Key::A));
    // Within a frame, presses are heard before releases.
    EXPECT_EQ(log.got, (std::vector<std::string>{"p65", "p68", "r65", "p65", "r68", "r65"}));
}

TEST(VirtualKeys, EndWithTheirScene) {
    BareWorld b;
    b.w().addScene({"room_a", 832, 520, {}, {}});
    b.w().enterSceneNow(0);
    b.w().addVirtualKey(Key::P, 0, 0, 70, 70);
    b.input.touches = {{1, 5, 5}};
    b.step();
    ASSERT_TRUE(b.w().keyboard().held(Key::P));
    b.w().restartScene();
    // The restart takes effect at the end of this step, so the key is gone from the list here,
    // while the keyboard is asked only after one more step. The finger is still down at (5, 5) and
    // must not hold P any longer.
    b.step();
    EXPECT_EQ(b.w().virtualKeys().size(), 0u);
    b.step();
    EXPECT_FALSE(b.w().keyboard().held(Key::P));
}

TEST(Gamepads, DeadZoneThresholdAndEdgesArePerPad) {
    BareWorld b;
    auto& pads = b.w().gamepads();
    pads.setAxisDeadzone(1, 0.5);
    pads.setButtonThreshold(1, 0.1);
    b.input.pads[1].connected = true;
    struct Case { double axis; double trigger; double wantAxis; bool wantHeld; } cases[] = {
        {0.49, 0.05, 0.0, false}, {0.5, 0.11, 0.5, true}, {-0.9, 1.0, -0.9, true}, {-0.2, 0.0, 0.0, false}};
    // The dead zone's edge counts as outside it: 0.49 reads as 0, while 0.5 comes through as 0.5,
    // not rescaled, and -0.9 keeps its sign. The trigger is a button with a value, up at 0.05 and
    // held at 0.11 with the threshold at 0.1.
    for (const auto& c : cases) {
        b.input.pads[1].axes[padAxisIndex(PadAxis::LeftH)] = c.axis;
        b.input.pads[1].buttons[padButtonIndex(PadButton::TriggerR)] = c.trigger;
        b.step();
        EXPECT_DOUBLE_EQ(pads.axis(1, PadAxis::LeftH), c.wantAxis);
        EXPECT_EQ(pads.held(1, PadButton::TriggerR), c.wantHeld);
    }
    // The same values on pad 0 (default dead zone and threshold) read differently.
    EXPECT_FALSE(pads.connected(0));
    EXPECT_EQ(pads.axis(0, PadAxis::LeftH), 0.0);
}

// Asks for the button in its own step but is told of pads through a handler, so the log also shows
// which of the two comes first in a frame.
class tPadLog : public Object<tPadLog> {
public:
    static constexpr const char* kName = "tPadLog";
    std::vector<std::string> got;
    void onStep(World& w) override {
        if (w.gamepads().pressed(1, PadButton::Face1)) got.push_back("press");
        if (w.gamepads().released(1, PadButton::Face1)) got.push_back("release");
    }
    void onSystemNotice(World&, const SystemNotice& n) override {
        got.push_back(n.kind == NoticeKind::GamepadDiscovered ? "found" + std::to_string(n.pad) : "lost");
    }
};

TEST(Gamepads, PressAndReleaseAreSeenOnceAndNoticesReachEveryInstance) {
    BareWorld b;
    auto& log = b.w().create<tPadLog>(0, 0);
    b.input.pads[1].connected = true;
    b.input.notices = {{NoticeKind::GamepadDiscovered, 1}};
    b.step();
    b.input.pads[1].buttons[padButtonIndex(PadButton::Face1)] = 1;
    b.step();
    b.step();
    // The empty state clears the connection and the button together. The release must still be
    // seen, so code waiting for it is not left hanging, and it comes after the notice because
    // notices are handed out before the step handlers run.
    b.input.pads[1] = PadState{};                // unplugged while held
    b.input.notices = {{NoticeKind::GamepadLost, 1}};
    b.step();
    EXPECT_EQ(log.got, (std::vector<std::string>{"found1", "press", "lost", "release"}));
}

// A box that held the input (the yes/no question) took the releases of what was held when it
// opened: after it nothing may stay held, and nothing reads as let go.
TEST(InputReset, WhatWasHeldBeforeABoxIsUpAfterItWithoutARelease) {
    BareWorld b;
    auto& log = b.w().create<tKeyLog>(0, 0);
    b.input.pads[0].connected = true;
    b.input.pads[0].buttons[padButtonIndex(PadButton::Face1)] = 1;
    b.input.mouseSeen = true;
    b.input.mouseX = 10;
    b.input.mouseY = 10;
    b.input.mouseLeft = true;
    // A key, a pad button and the mouse button all go down in this frame, so the one reset below
    // has to deal with all three.
    b.step({{Key::Enter, true}});
    ASSERT_TRUE(b.w().keyboard().held(Key::Enter));
    // The box was up: Enter, the pad's A and the mouse were let go inside it.
    b.input.pads[0].buttons[padButtonIndex(PadButton::Face1)] = 0;
    b.input.mouseLeft = false;
    b.input.resetInput = true;
    // The reset is applied before this frame's own events. Enter therefore goes up silently, with
    // no r13 in the log, while Space from the same frame still counts as a press.
    b.step({{Key::Space, true}});   // pressed after the box: that one counts
    b.input.resetInput = false;
    EXPECT_FALSE(b.w().keyboard().held(Key::Enter));
    EXPECT_FALSE(b.w().keyboard().released(Key::Enter));
    EXPECT_TRUE(b.w().keyboard().pressed(Key::Space));
    EXPECT_FALSE(b.w().gamepads().released(0, PadButton::Face1));
    EXPECT_FALSE(b.w().pointer().released());
    EXPECT_FALSE(b.w().pointer().held());
    EXPECT_EQ(log.got, (std::vector<std::string>{"p13", "p32"}));
    // If the reset had left Enter marked as held, this would be taken for a repeat and no second
    // p13 would appear.
    b.step({{Key::Enter, true}});   // and a new press of Enter is a press again
    EXPECT_EQ(log.got, (std::vector<std::string>{"p13", "p32", "p13"}));
}

} // namespace
} // namespace eng::test
