#pragma once
// A box drawn over the frozen picture of the game that waits for the player: a yes/no
// question or a notice with one button to close it. Plain logic on InputFrames and a Canvas,
// so it is checked without a window; the backend runs it in a loop of its own while it is up.
// Everything it shows (panel art, fonts, colours, the words on its buttons) comes from the
// game through its look.
#include <bitset>
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/gfx.h"
#include "engine/input/input.h"

namespace eng::sdl {

enum class ModalWord { Yes, No, Close };

struct ModalButtonLook {
    SpriteId sprite = kNoSprite;
    int frame = 0, pressedFrame = 0;
};

struct ModalLook {
    // Nine frames, row by row, cut from one panel: the corners are drawn as they are, the
    // edges and the middle stretched to the box's size.
    SpriteId panel = kNoSprite;
    // Drawn at each focused button's corner (its origin places it around the button).
    SpriteId focus = kNoSprite;
    int focusFrame = 0;
    ModalButtonLook yes, no, close;
    FontId titleFont = kNoFont, textFont = kNoFont, smallFont = kNoFont, tinyFont = kNoFont,
           buttonFont = kNoFont;
    Color title{}, text{}, value{}, button{}, buttonShadow{}, shade{};
    double shadeAlpha = 0.5;
    double pressedDrop = 0;   // how far a button's face sinks while pressed
    // The buttons' words in the language in use.
    std::function<std::string(ModalWord)> word;

    bool usable() const { return word && textFont != kNoFont && buttonFont != kNoFont; }
};

struct PanelBox {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class ModalPanel {
public:
    enum class Kind { Question, Notice };
    // Width of a line in a font, in scene pixels.
    using Measure = std::function<int(FontId, const std::string&)>;

    // '\n' breaks the text. Lines up to the first blank one are centred; the lines after it
    // are a list, each "name: value" drawn as a row with the value to the right.
    ModalPanel(Kind kind, std::string title, const std::string& text, const ModalLook& look,
               const SpriteRegistry& sprites, const FontRegistry& fonts, const Measure& measure);

    // One frame of input. Keys: arrows move the focus, Enter and Space press the focused
    // button, Escape and Backspace answer no (or close). Pads: A presses, B answers no, the
    // d-pad moves. Pointer and touch: a button pressed and released over it. What is held
    // when the box opens (the press that opened it) counts for nothing.
    void update(const InputFrame& in);
    void draw(Canvas& c) const;

    bool done() const { return chosen_ >= 0; }
    bool yes() const { return done() && words_[static_cast<std::size_t>(chosen_)] == ModalWord::Yes; }

    // Layout, for the backend's tests and the game's screenshots.
    const PanelBox& box() const { return box_; }
    std::size_t buttonCount() const { return buttons_.size(); }
    const PanelBox& button(std::size_t i) const { return buttons_.at(i); }
    ModalWord buttonWord(std::size_t i) const { return words_.at(i); }
    int focused() const { return focus_; }
    FontId listFont() const { return rowFont_; }
    int listColumns() const { return columns_; }
    std::size_t listRows() const { return rows_.size(); }

private:
    struct Line { std::string text; FontId font; double y; };
    struct Row { std::string name, value; };

    void layout(const Measure& measure);
    // Font and columns of the list, within the room left for it.
    void fitList(const Measure& measure, double width, double height);
    double listHeight() const;
    void choose(int index) { if (chosen_ < 0 && index >= 0) chosen_ = index; }
    void moveFocus(int by);
    int buttonAt(double x, double y) const;
    int cancelIndex() const;
    const ModalButtonLook& buttonLook(ModalWord w) const;
    double lineHeight(FontId f, double spacing = 1.32) const;

    Kind kind_;
    std::string title_;
    std::vector<std::string> header_;
    std::vector<Row> rows_;
    const ModalLook& look_;
    const SpriteRegistry& sprites_;
    const FontRegistry& fonts_;

    PanelBox box_;
    double titleY_ = 0;
    std::vector<Line> lines_;
    FontId rowFont_ = kNoFont;
    int columns_ = 1;
    double rowsY_ = 0, rowHeight_ = 0, columnWidth_ = 0, columnGap_ = 0;
    std::vector<PanelBox> buttons_;
    std::vector<ModalWord> words_;

    std::bitset<kKeyCount> held_;
    Pointer pointer_;
    Gamepads pads_;
    int frames_ = 0;
    int focus_ = 0;
    int pressed_ = -1;   // the button the pointer went down on
    int chosen_ = -1;
};

} // namespace eng::sdl
