// The game's own yes/no question and notices: answers from every device, and a layout that
// keeps every line inside the box and the box inside the view.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/sdl/modal_panel.h"
#include "engine/sdl/view.h"
#include "engine/testing/recording.h"

namespace eng::sdl {
namespace {

// Every character 11 pixels wide in the text font, scaled by the font's size.
struct Fixture {
    // The look holds ids handed out by these two registries, so a panel must be given the same
    // registries along with the look.
    SpriteRegistry sprites;
    FontRegistry fonts;
    ModalLook look;
    bool portuguese = false;

    Fixture() {
        look.panel = sprites.add({"sPanel", 9, 32, 32, 0, 0, 3, "panel.png"});
        look.focus = sprites.add({"sFocus", 1, 238, 62, 6, 6, 1, "focus.png"});
        const SpriteId button = sprites.add({"sButton", 6, 226, 50, 0, 0, 3, "button.png"});
        look.yes = {button, 0, 3};
        look.no = {button, 1, 4};
        look.close = {button, 2, 5};
        look.titleFont = fonts.add({"fTitle", 32, "f.ttf"});
        look.textFont = fonts.add({"fText", 24, "f.ttf"});
        look.smallFont = fonts.add({"fSmall", 17, "f.ttf"});
        look.tinyFont = fonts.add({"fTiny", 14, "f.ttf"});
        look.buttonFont = look.textFont;
        // The lambda keeps a pointer to this fixture and reads the flag at each call, so a test
        // can switch the language after a panel is built. A copied fixture would still answer by
        // the flag of the one it was copied from.
        look.word = [this](ModalWord w) {
            switch (w) {
            case ModalWord::Yes: return std::string(portuguese ? "Sim" : "Yes");
            case ModalWord::No: return std::string(portuguese ? "Não" : "No");
            case ModalWord::Close: return std::string(portuguese ? "Fechar" : "Close");
            }
            return std::string();
        };
    }

    // The returned function points back to this fixture, which must outlive it. Length is counted
    // in bytes, so an accented letter in UTF-8 counts twice: "Não" is 4 bytes, 44 pixels at size
    // 24. The division comes last and rounds down: 10 bytes at size 17 give 110 * 17 / 24 = 77.
    ModalPanel::Measure measure() const {
        return [this](FontId f, const std::string& s) {
            return static_cast<int>(s.size()) * 11 * fonts.info(f).size / 24;
        };
    }
    int width(FontId f, const std::string& s) const { return measure()(f, s); }

    ModalPanel question(const std::string& text = "Do you really want to restart your progress?\nAll save data will be lost.") {
        return ModalPanel(ModalPanel::Kind::Question, "", text, look, sprites, fonts, measure());
    }
};

// The events keep the order given, so a case can put several presses into one frame or spread them
// over frames.
InputFrame keys(std::vector<KeyEvent> k) {
    InputFrame f;
    f.keys = std::move(k);
    return f;
}

// A pad frame tells which button is down, not that it was just pressed, so a press only shows as a
// change from the frame before. An empty PadButton gives a connected pad with nothing held, the
// starting point that change needs.
InputFrame pad(PadButton held) {
    InputFrame f;
    f.pads[0].connected = true;
    if (held != PadButton{}) f.pads[0].buttons[static_cast<std::size_t>(padButtonIndex(held))] = 1;
    return f;
}

InputFrame mouse(double x, double y, bool left) {
    InputFrame f;
    f.mouseSeen = true;
    f.mouseX = x;
    f.mouseY = y;
    f.mouseLeft = left;
    return f;
}

// The id stays 7 in each frame built here, so touches in successive frames belong to one finger.
// Lifting it is a following frame with no touches.
InputFrame finger(double x, double y) {
    InputFrame f;
    f.touches = {{7, x, y}};
    return f;
}

struct Point { double x, y; };
Point centre(const PanelBox& b) { return {b.x + b.w / 2, b.y + b.h / 2}; }

TEST(ModalQuestion, AnswersFromEveryDevice) {
    // Buttons: 0 is "no", 1 is "yes"; the frames are built once the layout is known.
    using Frames = std::function<std::vector<InputFrame>(Point no, Point yes)>;
    // An answer of no is done with yes false; both false means the box is still waiting. Checking
    // yes alone could not tell the two apart.
    struct Case {
        const char* name;
        Frames frames;
        bool done, yes;
    };
    const KeyEvent enter{Key::Enter, true}, space{Key::Space, true};
    const Case cases[] = {
        {"Enter presses the focused no", [&](Point, Point) { return std::vector{keys({enter})}; }, true, false},
        {"Right, then Enter: yes", [&](Point, Point) { return std::vector{keys({{Key::Right, true}}), keys({enter})}; }, true, true},
        {"Down, then Space: yes", [&](Point, Point) { return std::vector{keys({{Key::Down, true}, space})}; }, true, true},
        {"Right, Left, Enter: no", [&](Point, Point) { return std::vector{keys({{Key::Right, true}, {Key::Left, true}, enter})}; }, true, false},
        {"Left past the first button stays on no", [&](Point, Point) { return std::vector{keys({{Key::Left, true}, {Key::Left, true}, enter})}; }, true, false},
        {"Escape on yes answers no", [&](Point, Point) { return std::vector{keys({{Key::Right, true}}), keys({{Key::Escape, true}})}; }, true, false},
        {"Backspace answers no", [&](Point, Point) { return std::vector{keys({{Key::Right, true}, {Key::Backspace, true}})}; }, true, false},
        {"the release of the key that opened it is nothing", [&](Point, Point) { return std::vector{keys({{Key::Enter, false}}), InputFrame{}}; }, false, false},
        {"pad: d-pad right, then A", [&](Point, Point) {
             // The second empty frame lets go of the d-pad before the next button goes down, and
             // the first shows the pad at rest so that the d-pad counts as a fresh press.
             return std::vector{pad({}), pad(PadButton::PadRight), pad({}), pad(PadButton::Face1)}; }, true, true},
        {"pad: B on yes answers no", [&](Point, Point) {
             return std::vector{pad({}), pad(PadButton::PadRight), pad({}), pad(PadButton::Face2)}; }, true, false},
        {"pad: A held when it opened counts for nothing", [&](Point, Point) {
             // The button is down in the very first frame, so no change from up to down is ever
             // seen, and letting go must not answer either.
             return std::vector{pad(PadButton::Face1), pad(PadButton::Face1), pad({})}; }, false, false},
        {"mouse: a click on yes", [&](Point, Point y) {
             // The blank first frame shows the mouse button up. Without it the press would look
             // like one held since before the box opened, which the case further down expects to
             // be ignored.
             return std::vector{InputFrame{}, mouse(y.x, y.y, true), mouse(y.x, y.y, false)}; }, true, true},
        {"mouse: a click on no", [&](Point n, Point) {
             return std::vector{InputFrame{}, mouse(n.x, n.y, true), mouse(n.x, n.y, false)}; }, true, false},
        {"mouse: pressed on yes, let go on no", [&](Point n, Point y) {
             // Press and release must fall on the same button; sliding off to the other one
             // answers neither way.
             return std::vector{InputFrame{}, mouse(y.x, y.y, true), mouse(n.x, n.y, false)}; }, false, false},
        {"mouse: held when it opened, let go on yes", [&](Point, Point y) {
             return std::vector{mouse(y.x, y.y, true), mouse(y.x, y.y, false)}; }, false, false},
        {"mouse: a click outside the box", [&](Point, Point) {
             return std::vector{InputFrame{}, mouse(5, 5, true), mouse(5, 5, false)}; }, false, false},
        {"touch: a tap on yes", [&](Point, Point y) {
             // The frame that ends the tap carries no position, so the answer has to rest on where
             // the finger was in the frame before.
             return std::vector{InputFrame{}, finger(y.x, y.y), InputFrame{}}; }, true, true},
        {"touch: a tap on no", [&](Point n, Point) {
             return std::vector{InputFrame{}, finger(n.x, n.y), InputFrame{}}; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture fx;
        ModalPanel q = fx.question();
        // These checks stop the test at once, because the button centres below are read by index
        // and each case relies on no being 0 and yes being 1.
        ASSERT_EQ(q.buttonCount(), 2u);
        ASSERT_EQ(q.buttonWord(0), ModalWord::No);
        ASSERT_EQ(q.buttonWord(1), ModalWord::Yes);
        for (const InputFrame& f : c.frames(centre(q.button(0)), centre(q.button(1)))) q.update(f);
        EXPECT_EQ(q.done(), c.done);
        EXPECT_EQ(q.yes(), c.yes);
    }
}

TEST(ModalQuestion, TheMouseOverAButtonFocusesItAndTheAnswerStands) {
    Fixture fx;
    ModalPanel q = fx.question();
    const Point yes = centre(q.button(1));
    q.update(InputFrame{});
    EXPECT_EQ(q.focused(), 0);
    // The mouse button is up here, so the position alone moves the focus, and the Enter that
    // follows then takes yes.
    q.update(mouse(yes.x, yes.y, false));
    EXPECT_EQ(q.focused(), 1);
    q.update(keys({{Key::Enter, true}}));
    ASSERT_TRUE(q.yes());
    // Later input changes nothing.
    q.update(keys({{Key::Escape, true}}));
    EXPECT_TRUE(q.yes());
}

// A notice has one button, and closing it leaves yes false whichever way it is closed, even by the
// keys that would confirm a question.
TEST(ModalNotice, ClosesFromEveryDevice) {
    const std::vector<std::vector<InputFrame>> ways = {
        {keys({{Key::Enter, true}})},
        {keys({{Key::Escape, true}})},
        {keys({{Key::Backspace, true}})},
        {pad({}), pad(PadButton::Face2)},
        {pad({}), pad(PadButton::Face1)},
    };
    for (std::size_t i = 0; i < ways.size(); ++i) {
        SCOPED_TRACE(i);
        Fixture fx;
        ModalPanel n(ModalPanel::Kind::Notice, "Leaderboards", "Local player\n\nWorld 1: 0:01:02.003", fx.look,
                     fx.sprites, fx.fonts, fx.measure());
        ASSERT_EQ(n.buttonCount(), 1u);
        for (const InputFrame& f : ways[i]) n.update(f);
        EXPECT_TRUE(n.done());
        EXPECT_FALSE(n.yes());
    }
    // The tap gets its own panel because its position comes from the laid-out button, while the
    // frames in the table are built before any panel exists.
    Fixture fx;
    ModalPanel n(ModalPanel::Kind::Notice, "Leaderboards", "x", fx.look, fx.sprites, fx.fonts, fx.measure());
    const Point close = centre(n.button(0));
    n.update(InputFrame{});
    n.update(finger(close.x, close.y));
    n.update(InputFrame{});
    EXPECT_TRUE(n.done());
}

// The edges count as inside, so a text or button flush with the border passes.
bool inside(const PanelBox& outer, double x, double y) {
    return x >= outer.x && x <= outer.x + outer.w && y >= outer.y && y <= outer.y + outer.h;
}

// Every text drawn lies inside the box, by the fixture's measure, and the box in the view.
void expectInside(const Fixture& fx, const ModalPanel& p, const RecordingCanvas& c) {
    const PanelBox& b = p.box();
    EXPECT_GE(b.x, 0);
    EXPECT_GE(b.y, 0);
    EXPECT_LE(b.x + b.w, kViewWidth);
    EXPECT_LE(b.y + b.h, kViewHeight);
    for (const DrawCall& d : c.texts()) {
        // This is the same measure the panel was laid out with, so the check and the layout agree
        // on widths. The height allows 1.3 times the font size, 31.2 pixels at size 24.
        const double w = fx.width(d.font, d.text);
        const double h = fx.fonts.info(d.font).size * 1.3;
        // The anchor is turned into the left edge: a text 506 wide centred on x 400 runs from 147
        // to 653. Vertically, any alignment but Top is taken as centred on y.
        const double left = d.halign == HAlign::Left ? d.x : d.halign == HAlign::Center ? d.x - w / 2 : d.x - w;
        const double top = d.valign == VAlign::Top ? d.y : d.y - h / 2;
        EXPECT_TRUE(inside(b, left, top) && inside(b, left + w, top + h)) << d.text;
    }
    for (std::size_t i = 0; i < p.buttonCount(); ++i) {
        const PanelBox& k = p.button(i);
        EXPECT_TRUE(inside(b, k.x, k.y) && inside(b, k.x + k.w, k.y + k.h)) << "button " << i;
    }
}

// The panel is drawn in the overlay part of a complete frame. Drawing takes it as const, so one
// panel can be drawn again to compare results.
RecordingCanvas drawn(const ModalPanel& p) {
    RecordingCanvas c;
    c.beginScene();
    c.beginOverlay();
    p.draw(c);
    c.endFrame();
    return c;
}

TEST(ModalLayout, TheQuestionShowsBothLinesAndItsButtonsInTheLanguageInUse) {
    Fixture fx;
    fx.portuguese = true;
    ModalPanel q = fx.question("Você realmente deseja reiniciar seu progresso?\nTodos seus dados salvos serão perdidos.");
    RecordingCanvas c = drawn(q);
    EXPECT_TRUE(c.drewText("Você realmente deseja reiniciar seu progresso?"));
    EXPECT_TRUE(c.drewText("Todos seus dados salvos serão perdidos."));
    EXPECT_TRUE(c.drewText("Sim"));
    EXPECT_TRUE(c.drewText("Não"));
    EXPECT_FALSE(c.drewText("Yes"));
    expectInside(fx, q, c);
    fx.portuguese = false;
    // This is the same panel, built while the language was Portuguese, so the button words must be
    // looked up when drawing and not kept from construction.
    EXPECT_TRUE(drawn(q).drewText("Yes"));
}

TEST(ModalLayout, ALineTooWideIsWrappedInsideTheBox) {
    Fixture fx;
    // Thirty words make 199 characters, 2189 pixels at size 24. The last space is dropped because
    // the rejoined text below has none at its end.
    std::string longLine;
    for (int i = 0; i < 30; ++i) longLine += "word" + std::to_string(i) + " ";
    longLine.pop_back();
    ModalPanel q = fx.question(longLine);
    RecordingCanvas c = drawn(q);
    // Only pieces starting with "word" are gathered, which leaves out the buttons. A line broken
    // inside a word would either lose its tail here or gain a space, so equality shows that breaks
    // fall at spaces and that no word is lost or moved.
    std::string joined;
    for (const DrawCall& d : c.texts())
        if (d.text.rfind("word", 0) == 0) joined += (joined.empty() ? "" : " ") + d.text;
    EXPECT_EQ(joined, longLine);
    expectInside(fx, q, c);
}

TEST(ModalLayout, BoardsAndAchievementsListEveryEntryInsideTheView) {
    struct Case { const char* name; int entries; const char* value; };
    const Case cases[] = {
        {"seven boards", 7, "0:12:34.567"},
        {"fifteen achievements", 15, "earned on 2026-05-01"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Fixture fx;
        std::string text = "Local player\n3 of 15 earned\n";
        // The leading newline after the header's own leaves a blank line before the list. Each
        // entry must be drawn as two texts, "Level 10 completed" and its value; a time such as
        // 0:12:34.567 has colons of its own, so the split belongs at the first one.
        for (int i = 0; i < k.entries; ++i) text += "\nLevel " + std::to_string(i * 10) + " completed: " + k.value;
        ModalPanel n(ModalPanel::Kind::Notice, "Achievements", text, fx.look, fx.sprites, fx.fonts, fx.measure());
        RecordingCanvas c = drawn(n);
        // The two header lines must not be counted as rows.
        EXPECT_EQ(n.listRows(), static_cast<std::size_t>(k.entries));
        EXPECT_TRUE(c.drewText("Achievements"));
        EXPECT_TRUE(c.drewText("3 of 15 earned"));
        for (int i = 0; i < k.entries; ++i) EXPECT_TRUE(c.drewText("Level " + std::to_string(i * 10) + " completed"));
        EXPECT_TRUE(c.drewText(k.value));
        EXPECT_TRUE(c.drewText("Close"));
        expectInside(fx, n, c);
    }
}

} // namespace
} // namespace eng::sdl
