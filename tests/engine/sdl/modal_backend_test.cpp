// The game's own boxes on the real backend: drawn over the frozen frame, answered from each
// device through SDL's own events, and a closed window answering "no" and ending the loop.
#include <functional>

#include "engine/sdl/view.h"
#include "engine/sdl/virtual_pad.h"
#include "tests/engine/sdl/backend_fixture.h"

namespace eng::sdl::testing {
namespace {

class ModalTest : public BackendTest {
protected:
    // Plain boxes: no panel or button art, only the fixture's font.
    Backend& openWithLook(bool changesOnly = true) {
        BackendOptions o;
        o.assetDir = dir.string();
        o.changesOnly = changesOnly;
        o.warn = [this](const std::string& m) { warnings.push_back(m); };
        backend = std::make_unique<Backend>(o, sprites, fonts, sounds);
        Backend& b = *backend;
        ModalLook look;
        look.titleFont = look.textFont = look.smallFont = look.buttonFont = font;
        look.text = kBlue;
        look.shade = kBlack;
        look.word = [](ModalWord w) { return w == ModalWord::Yes ? "Yes" : w == ModalWord::No ? "No" : "Close"; };
        b.setModalLook(look);
        return b;
    }

    // Every frame of the box: the script, then a quit once it has run too long.
    void script(const std::function<void(int frame, const ModalPanel& box)>& each) {
        backend->setModalFrameHook([this, each](int frame) {
            ++framesUp;
            const ModalPanel* box = backend->modalPanel();
            ASSERT_NE(box, nullptr);
            each(frame, *box);
            if (frame > 300) pushQuit();
        });
    }

    void redFrame() {
        Canvas& c = backend->canvas();
        c.beginScene();
        c.fillRect(0, 0, kViewWidth, kViewHeight, kRed, 1);
        c.beginOverlay();
        c.endFrame();
        backend->present();
    }

    int framesUp = 0;
};

TEST_F(ModalTest, WithoutALookNoBoxIsShownAndTheQuestionIsNo) {
    Backend& b = open();
    b.setModalFrameHook([&](int) { ++framesUp; });
    EXPECT_FALSE(b.dialog().askYesNo("Really?#Sure?"));
    EXPECT_FALSE(b.showNotice("Boards", "none"));
    EXPECT_EQ(framesUp, 0);
}

TEST_F(ModalTest, TheQuestionIsAnsweredFromEveryDevice) {
    struct Case {
        const char* name;
        std::function<void(int frame, const ModalPanel& box, VirtualPad& pad)> play;
        bool yes;
    };
    auto at = [](const PanelBox& b) { return std::pair{b.x + b.w / 2, b.y + b.h / 2}; };
    const Case cases[] = {
        {"Return on the first focus: no", [](int f, const ModalPanel&, VirtualPad&) {
             if (f == 1) pushKey("Return", true); }, false},
        {"Right, then Return: yes", [](int f, const ModalPanel&, VirtualPad&) {
             if (f == 1) pushKey("Right", true);
             if (f == 2) pushKey("Return", true); }, true},
        {"Right, then Escape: no", [](int f, const ModalPanel&, VirtualPad&) {
             if (f == 1) pushKey("Right", true);
             if (f == 2) pushKey("Escape", true); }, false},
        {"a click on yes", [&](int f, const ModalPanel& box, VirtualPad&) {
             auto [x, y] = at(box.button(1));
             if (f == 1) pushMouseButton(x, y, true);
             if (f == 2) pushMouseButton(x, y, false); }, true},
        {"a tap on yes", [&](int f, const ModalPanel& box, VirtualPad&) {
             auto [x, y] = at(box.button(1));
             if (f == 1) pushFinger(3, x / kViewWidth, y / kViewHeight, true);
             if (f == 2) pushFinger(3, x / kViewWidth, y / kViewHeight, false, true); }, true},
        {"pad: d-pad right, then A", [](int f, const ModalPanel&, VirtualPad& pad) {
             if (f == 1) pad.setButton(VirtualPad::buttonDpadRight(), true);
             if (f == 2) pad.setButton(VirtualPad::buttonDpadRight(), false);
             if (f == 3) pad.setButton(VirtualPad::buttonA(), true); }, true},
        {"pad: d-pad right, then B", [](int f, const ModalPanel&, VirtualPad& pad) {
             if (f == 1) pad.setButton(VirtualPad::buttonDpadRight(), true);
             if (f == 2) pad.setButton(VirtualPad::buttonDpadRight(), false);
             if (f == 3) pad.setButton(VirtualPad::buttonB(), true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Backend& b = openWithLook();
        VirtualPad pad;
        ASSERT_TRUE(pad.attached());
        b.poll();   // the pad is known before the box opens
        script([&](int f, const ModalPanel& box) { c.play(f, box, pad); });
        EXPECT_EQ(b.dialog().askYesNo("Really?#Sure?"), c.yes);
        EXPECT_LT(framesUp, 50) << "answered, not given up";
        framesUp = 0;
        InputFrame after = b.poll();
        EXPECT_TRUE(after.resetInput);
        EXPECT_FALSE(after.quit);
        EXPECT_FALSE(b.poll().resetInput) << "once";
        pad.detach();
        backend.reset();
    }
}

TEST_F(ModalTest, TheBoxIsDrawnOverTheFrozenFrameAndTheFrameComesBack) {
    Backend& b = openWithLook();
    redFrame();
    Image up;
    script([&](int f, const ModalPanel&) {
        if (f == 2) up = shot();
        if (f == 3) pushKey("Escape", true);
    });
    EXPECT_TRUE(b.showNotice("Leaderboards", "Local player\n\nWorld 1: 0:01:02.003"));
    ASSERT_EQ(up.width, kViewWidth);
    EXPECT_TRUE(near(up.at(4, 4), {128, 0, 0}, 3)) << "the frame behind, shaded: " << str(up.at(4, 4));
    const ModalPanel* none = b.modalPanel();
    EXPECT_EQ(none, nullptr);
    // The box's middle is the plain panel, and its text is there.
    EXPECT_TRUE(near(up.at(kViewWidth / 2, 150), kWhite, 3) || near(up.at(kViewWidth / 2, 150), kBlue, 60));
    int blue = 0;
    for (int y = 0; y < up.height; ++y)
        for (int x = 0; x < up.width; ++x) blue += near(up.at(x, y), kBlue, 40);
    EXPECT_GT(blue, 50) << "the lines of the notice";
    // The game draws the frame it drew before the box: it must be painted again.
    redFrame();
    EXPECT_TRUE(near(shot().at(kViewWidth / 2, kViewHeight / 2), kRed, 3));
}

// The frozen frame behind the box blends in with what the frame held, half-clear edges and
// all, whether the frame was painted whole or in parts into a window that keeps no alpha.
TEST_F(ModalTest, TheFrozenFrameIsTheSameHoweverTheFrameWasPainted) {
    std::vector<Color> seen[2];
    for (bool changesOnly : {false, true}) {
        Backend& b = openWithLook(changesOnly);
        for (int f = 0; f < 3; ++f) {
            Canvas& c = b.canvas();
            c.beginScene();
            for (int x = 0; x < kViewWidth; x += 40) c.fillRect(x, 0, x + 40, kViewHeight, {static_cast<std::uint8_t>(x / 4), 90, 200}, 1);
            c.fillRect(100 + f, 100, 400, 300, kRed, 0.45);
            c.drawSprite(inked, 0, 150, 150, 3.5, 2.5, 0, kWhite, 0.7);
            // A text's soft edges blend with the renderer's shortcut, which leaves the frame's
            // alpha short of opaque there.
            c.drawText(font, "Level 12 of 100", 120, 320, HAlign::Left, VAlign::Top, kWhite, 1);
            c.drawLine(40, 400, 700, 430 + f, 6, kBlue, 1);
            c.beginOverlay();
            c.fillRect(300, 200, 600 + f, 450, kGreen, 0.3);
            c.drawText(font, "Paused", 420, 60 + f, HAlign::Left, VAlign::Top, kBlue, 1);
            c.endFrame();
            b.present();
        }
        script([&](int f, const ModalPanel&) {
            if (f == 2) seen[changesOnly] = shot().pixels;
            if (f == 3) pushKey("Escape", true);
        });
        EXPECT_TRUE(b.showNotice("Leaderboards", "Local player"));
        backend.reset();
    }
    ASSERT_EQ(seen[0].size(), seen[1].size());
    ASSERT_FALSE(seen[0].empty());
    int differ = 0;
    for (std::size_t i = 0; i < seen[0].size(); ++i) differ += !(seen[0][i] == seen[1][i]);
    EXPECT_EQ(differ, 0);
}

TEST_F(ModalTest, QuittingWhileTheQuestionIsUpAnswersNoAndTheNextFramesQuit) {
    Backend& b = openWithLook();
    script([&](int f, const ModalPanel&) {
        if (f == 1) pushKey("Right", true);   // on yes: the quit must not take it
        if (f == 2) pushQuit();
    });
    EXPECT_FALSE(b.dialog().askYesNo("Really?#Sure?"));
    EXPECT_LT(framesUp, 6) << "ended at the quit";
    EXPECT_TRUE(b.poll().quit);
    EXPECT_TRUE(b.poll().quit) << "until the program ends";
    framesUp = 0;
    EXPECT_FALSE(b.dialog().askYesNo("Again?"));
    EXPECT_FALSE(b.showNotice("Boards", "none"));
    EXPECT_EQ(framesUp, 0) << "no box while the window closes";
}

} // namespace
} // namespace eng::sdl::testing
