// Gamepad set-up of the input objects.
#include <gtest/gtest.h>

#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix {
namespace {

TEST(Gamepad, WindowsReadsPadZeroEveryOtherSystemPadOne) {
    struct Case { eng::OsType os; int pad; };
    const Case cases[] = {{eng::OsType::Windows, 0}, {eng::OsType::Linux, 1}, {eng::OsType::MacOs, 1},
                          {eng::OsType::Android, 1}, {eng::OsType::Other, 1}};
    for (const Case& c : cases) {
        QuabrixHarness h;
        // Set before the set-up call, which picks the pad from the system type; a fresh harness
        // per case keeps one pad's settings from showing up in the next.
        h.system().os = c.os;
        ControlSetup s;
        scr_configura_controle(h.world(), s);
        EXPECT_EQ(s.pad, c.pad);
        EXPECT_EQ(s.ligaDetectaControle, 1);
        EXPECT_DOUBLE_EQ(h.world().gamepads().axisDeadzone(c.pad), 0.5);
        EXPECT_DOUBLE_EQ(h.world().gamepads().buttonThreshold(c.pad), 0.1);
    }
}

// The settings go to the pad named in the notice, here 3, while s.pad keeps the number chosen at
// set-up. A lost pad is logged but does not change s.pad either.
TEST(Gamepad, DiscoveredPadGetsTheSettingsButThePadReadStaysPut) {
    QuabrixHarness h;
    ControlSetup s;
    scr_configura_controle(h.world(), s);
    // Drops what the set-up logged, because the log is compared as a whole below.
    h.world().log().clear();
    scr_detecta_controle(h.world(), s, {eng::NoticeKind::GamepadDiscovered, 3});
    EXPECT_EQ(s.pad, 1);
    EXPECT_DOUBLE_EQ(h.world().gamepads().axisDeadzone(3), 0.5);
    EXPECT_DOUBLE_EQ(h.world().gamepads().buttonThreshold(3), 0.1);
    scr_detecta_controle(h.world(), s, {eng::NoticeKind::GamepadLost, 1});
    EXPECT_EQ(s.pad, 1);
    EXPECT_EQ(h.world().log().lines(), (std::vector<std::string>{"Event = gamepad discovered", "Pad = 3",
                                                                 "Event = gamepad lost", "Pad = 1"}));
}

// Values on both sides of each limit: the axis reads 0 at 0.4 and moves at 0.6 around a dead zone
// of 0.5; the button is up at 0.05 and held at 0.2 around a threshold of 0.1.
TEST(Gamepad, StickBelowHalfMovesNothingAndAButtonCountsPastATenth) {
    QuabrixHarness h;
    ControlSetup s;
    scr_configura_controle(h.world(), s);
    h.padConnect(1);
    h.padAxis(1, eng::PadAxis::LeftH, 0.4);
    h.padButton(1, eng::PadButton::TriggerL, 0.05);
    h.step();
    EXPECT_EQ(h.world().gamepads().axis(1, eng::PadAxis::LeftH), 0);
    EXPECT_FALSE(h.world().gamepads().held(1, eng::PadButton::TriggerL));
    h.padAxis(1, eng::PadAxis::LeftH, 0.6);
    h.padButton(1, eng::PadButton::TriggerL, 0.2);
    h.step();
    EXPECT_GT(h.world().gamepads().axis(1, eng::PadAxis::LeftH), 0);
    EXPECT_TRUE(h.world().gamepads().held(1, eng::PadButton::TriggerL));
}

TEST(Gamepad, EachLiveInputObjectAnswersTheNotice) {
    QuabrixHarness h;
    h.enterScene(rooms::intro);   // the logo is one input object
    h.world().log().clear();
    h.padConnect(5);
    // The connection reaches the objects during this frame. Each answering object would write its
    // own "Pad = 5", so one line means one listener.
    h.step();
    int lines = 0;
    for (const auto& l : h.world().log().lines()) lines += l == "Pad = 5";
    EXPECT_EQ(lines, 1);
    EXPECT_DOUBLE_EQ(h.world().gamepads().axisDeadzone(5), 0.5);
}

} // namespace
} // namespace quabrix
