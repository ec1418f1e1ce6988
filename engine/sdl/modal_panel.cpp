/*
 * Turns a title and a text into a laid-out box, then lets input pick one of its buttons. The
 * constructor sorts the text into header lines and list rows, chooses the buttons and calls
 * layout, which measures the text and stores sizes and positions for later. update changes the
 * focus and the pressed button and records the first choice; after that it ignores input. draw
 * only reads this state. buttons_ and words_ run in the same order, so focus_, pressed_ and
 * chosen_ are indices into both.
 */
#include "engine/sdl/modal_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/view.h"

namespace eng::sdl {

namespace {

constexpr double kMargin = 8;       // between the box and the window's edge
constexpr double kPad = 22;         // inside the box
constexpr double kGap = 14;         // between the box's parts
constexpr double kMinWidth = 540;
constexpr double kButtonGap = 40;
constexpr double kNameGap = 18;     // between a row's name and its value
constexpr double kColumnGap = 34;
constexpr double kRowSpacing = 1.2;   // rows of a list sit closer than lines of text

// The result has at least one entry: empty text gives one empty line, and a trailing newline gives
// an empty last line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (char ch : text) {
        if (ch == '\n') {
            out.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    out.push_back(line);
    return out;
}

// Words kept whole; a word wider than the line stands on its own.
std::vector<std::string> wrap(const std::string& line, double width, FontId f,
                              const ModalPanel::Measure& measure) {
    std::vector<std::string> out;
    std::string current;
    std::size_t at = 0;
    // The bound includes line.size() so that an empty line still makes one pass; at moves past the
    // space, or past the end to stop the loop.
    while (at <= line.size()) {
        std::size_t end = line.find(' ', at);
        if (end == std::string::npos) end = line.size();
        std::string word = line.substr(at, end - at);
        std::string tried = current.empty() ? word : current + " " + word;
        // The test for an empty current lets an overlong first word through, where breaking would
        // push an empty line before it. If "one two" fits and "one two three" does not, "one two"
        // is pushed and "three" starts the next line.
        if (!current.empty() && measure(f, tried) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = tried;
        }
        at = end + 1;
    }
    out.push_back(current);
    return out;
}

} // namespace

// The look and both registries are kept by reference and must outlive the panel; measure is needed
// only during construction.
ModalPanel::ModalPanel(Kind kind, std::string title, const std::string& text, const ModalLook& look,
                       const SpriteRegistry& sprites, const FontRegistry& fonts, const Measure& measure)
    : kind_(kind), title_(std::move(title)), look_(look), sprites_(sprites), fonts_(fonts) {
    bool list = false;
    for (const std::string& line : splitLines(text)) {
        if (line.empty()) {
            // A blank line starts the list only once there is a header line, so leading blanks are
            // skipped. Once set, list stays true and later blanks are dropped.
            list = !header_.empty() || list;
            continue;
        }
        if (!list) {
            header_.push_back(line);
            continue;
        }
        // Only the first ": " splits, so "a: b: c" becomes name "a" and value "b: c". A line
        // without one is a name with an empty value.
        std::size_t colon = line.find(": ");
        if (colon == std::string::npos) rows_.push_back({line, ""});
        else rows_.push_back({line.substr(0, colon), line.substr(colon + 2)});
    }
    if (kind_ == Kind::Question) words_ = {ModalWord::No, ModalWord::Yes};
    else words_ = {ModalWord::Close};
    // A question starts on "no": a stray press must not wipe anything.
    focus_ = 0;
    // Runs last because it reads the header, rows and words filled in above.
    layout(measure);
}

// Rounds up to whole pixels: size 20 at spacing 1.32 is 26.4 and gives 27. A font the registry
// does not know counts as 24 high.
double ModalPanel::lineHeight(FontId f, double spacing) const {
    return fonts_.valid(f) ? std::ceil(fonts_.info(f).size * spacing) : 24;
}

const ModalButtonLook& ModalPanel::buttonLook(ModalWord w) const {
    return w == ModalWord::Yes ? look_.yes : w == ModalWord::No ? look_.no : look_.close;
}

namespace {

std::vector<std::string> headerLines(const std::vector<std::string>& lines, FontId f, double width,
                                     const ModalPanel::Measure& measure) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        for (std::string& part : wrap(l, width, f, measure)) out.push_back(std::move(part));
    return out;
}

} // namespace

// Each candidate is written to the members before it is tested, so when none fits, the last one
// tried stays in force. One column is recorded even if it is wider than the room; two columns are
// skipped in that case.
void ModalPanel::fitList(const Measure& measure, double width, double height) {
    std::vector<FontId> choices;
    // Unset fonts and repeats are left out, and the text font stands in when neither small font is
    // set.
    for (FontId f : {look_.smallFont, look_.tinyFont})
        if (f != kNoFont && std::find(choices.begin(), choices.end(), f) == choices.end()) choices.push_back(f);
    if (choices.empty()) choices.push_back(look_.textFont);
    for (FontId f : choices) {
        double nameW = 0, valueW = 0;
        for (const Row& r : rows_) {
            nameW = std::max(nameW, static_cast<double>(measure(f, r.name)));
            valueW = std::max(valueW, static_cast<double>(measure(f, r.value)));
        }
        const double colW = nameW + (valueW > 0 ? kNameGap + valueW : 0);
        for (int cols : {1, 2}) {
            const double w = colW * cols + kColumnGap * (cols - 1);
            if (w > width && cols > 1) break;
            rowFont_ = f;
            columns_ = cols;
            rowHeight_ = lineHeight(f, kRowSpacing);
            columnWidth_ = colW;
            // listHeight reads columns_ and rowHeight_, so they must be set before this test.
            if (w <= width && listHeight() <= height) return;
        }
    }
}

double ModalPanel::listHeight() const {
    // Division rounded up: 7 rows in 2 columns give (7 + 1) / 2 = 4 per column.
    const std::size_t perColumn = (rows_.size() + static_cast<std::size_t>(columns_) - 1) / static_cast<std::size_t>(columns_);
    return rows_.empty() ? 0 : rowHeight_ * static_cast<double>(perColumn);
}

void ModalPanel::layout(const Measure& measure) {
    const double maxWidth = kViewWidth - 2 * kMargin;
    const double maxHeight = kViewHeight - 2 * kMargin;
    const double inner = maxWidth - 2 * kPad;

    double buttonW = 0, buttonH = 0;
    for (ModalWord w : words_) {
        const ModalButtonLook& b = buttonLook(w);
        const bool art = sprites_.valid(b.sprite);
        // All buttons take the largest width and height found, so one size serves the whole row; a
        // button without art counts as 200 by 50.
        buttonW = std::max(buttonW, art ? sprites_.info(b.sprite).width : 200.0);
        buttonH = std::max(buttonH, art ? sprites_.info(b.sprite).height : 50.0);
    }
    const double count = static_cast<double>(words_.size());
    const double buttonsW = buttonW * count + kButtonGap * (count - 1);

    // The header in the text font if every line fits, else smaller, else wrapped; above a
    // list it is only the list's heading, and small leaves the list more room.
    auto widest = [&](const std::vector<std::string>& lines, FontId f) {
        int w = 0;
        for (const std::string& l : lines) w = std::max(w, measure(f, l));
        return static_cast<double>(w);
    };
    FontId headerFont = look_.textFont;
    if (look_.smallFont != kNoFont && (!rows_.empty() || widest(header_, headerFont) > inner))
        headerFont = look_.smallFont;
    const std::vector<std::string> header = headerLines(header_, headerFont, inner, measure);
    const double titleH = title_.empty() ? 0 : lineHeight(look_.titleFont, 1.25);
    const double headerH = lineHeight(headerFont) * static_cast<double>(header.size());
    double contentW = std::max(widest(header, headerFont), buttonsW);
    if (!title_.empty()) contentW = std::max(contentW, static_cast<double>(measure(look_.titleFont, title_)));

    // The list: the larger font, then the fewer columns, that fit; failing all, the smallest
    // font in as many columns as the width allows.
    double fixedH = 2 * kPad + titleH + (title_.empty() ? 0 : kGap) + headerH + kGap + buttonH;
    if (!rows_.empty()) {
        // Pays for the gap between header and list that rowsY_ adds below; the two must change
        // together.
        fixedH += kGap;
        fitList(measure, inner, maxHeight - fixedH);
        contentW = std::max(contentW, columnWidth_ * columns_ + kColumnGap * (columns_ - 1));
    }

    // Two 200 wide buttons need 440; with padding that is 484, which the minimum raises to 540 if
    // no text is wider.
    box_.w = std::clamp(contentW + 2 * kPad, kMinWidth, maxWidth);
    box_.h = std::min(fixedH + listHeight(), maxHeight);
    box_.x = std::round((kViewWidth - box_.w) / 2);
    box_.y = std::round((kViewHeight - box_.h) / 2);

    double y = box_.y + kPad;
    titleY_ = y;
    if (!title_.empty()) y += titleH + kGap;
    for (const std::string& l : header) {
        lines_.push_back({l, headerFont, y});
        y += lineHeight(headerFont);
    }
    rowsY_ = y + kGap;
    // Spare room in a full box goes between the columns.
    columnGap_ = kColumnGap;
    if (columns_ > 1) {
        // In a 540 box with two columns of 200, spare is 496 - 400 - 34 = 62. Half of it widens
        // the gap to 65, and the rest stays outside the list, which draw centres.
        const double spare = box_.w - 2 * kPad - columnWidth_ * columns_ - kColumnGap * (columns_ - 1);
        columnGap_ += std::max(0.0, spare) / 2;
    }

    double bx = std::round(box_.x + (box_.w - buttonsW) / 2);
    // Buttons are placed up from the box's bottom edge, not down from the text, so they stay
    // inside when the height is capped.
    const double by = box_.y + box_.h - kPad - buttonH;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        buttons_.push_back({bx, by, buttonW, buttonH});
        bx += buttonW + kButtonGap;
    }
}

int ModalPanel::buttonAt(double x, double y) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].contains(x, y)) return static_cast<int>(i);
    return -1;
}

// The first button that is not Yes: No for a question, Close for a notice. Cancelling therefore
// cannot answer yes.
int ModalPanel::cancelIndex() const {
    for (std::size_t i = 0; i < words_.size(); ++i)
        if (words_[i] != ModalWord::Yes) return static_cast<int>(i);
    return 0;
}

void ModalPanel::moveFocus(int by) {
    int n = static_cast<int>(buttons_.size());
    // Focus stops at either end and does not wrap, so Tab on the last button stays there.
    focus_ = std::clamp(focus_ + by, 0, n - 1);
}

void ModalPanel::update(const InputFrame& in) {
    if (done()) return;
    // True on the first call only, since the count is read before it goes up.
    const bool opening = frames_++ == 0;
    // Both trackers are fed before the return for the opening frame, so they see what was already
    // held then.
    pointer_.beginFrame(in);
    pads_.beginFrame(in);

    // Keys arrive as events, so every press here happened after the box opened; they act
    // in the order they came.
    for (const KeyEvent& e : in.keys) {
        const int k = static_cast<int>(e.key);
        // Keeps values that are no valid index away from held_.
        if (k <= 0 || k >= kKeyCount) continue;
        // Only a change from up to down acts, so a repeated down event while the key is held does
        // nothing. The old state must be read before the next line overwrites it.
        const bool fresh = e.down && !held_[static_cast<std::size_t>(k)];
        held_[static_cast<std::size_t>(k)] = e.down;
        if (!fresh) continue;
        switch (e.key) {
        case Key::Left: case Key::Up: moveFocus(-1); break;
        case Key::Right: case Key::Down: case Key::Tab: moveFocus(1); break;
        // choose keeps the first index it gets, so Enter followed by Escape in one frame counts as
        // Enter.
        case Key::Enter: case Key::Space: choose(focus_); break;
        case Key::Escape: case Key::Backspace: choose(cancelIndex()); break;
        default: break;
        }
    }

    // Pads and the pointer are states: on the first frame they only show what was held.
    if (opening) return;
    for (int p = 0; p < kMaxPads; ++p) {
        if (!pads_.connected(p)) continue;
        if (pads_.pressed(p, PadButton::PadLeft) || pads_.pressed(p, PadButton::PadUp)) moveFocus(-1);
        if (pads_.pressed(p, PadButton::PadRight) || pads_.pressed(p, PadButton::PadDown)) moveFocus(1);
        if (pads_.pressed(p, PadButton::Face1) || pads_.pressed(p, PadButton::Start)) choose(focus_);
        if (pads_.pressed(p, PadButton::Face2)) choose(cancelIndex());
    }
    const int under = buttonAt(pointer_.x(), pointer_.y());
    // The pointer takes the focus only while over a button; elsewhere the focus set by keys or
    // pads stays.
    if ((in.mouseSeen || !in.touches.empty()) && under >= 0) focus_ = under;
    // A press outside the buttons stores -1, so sliding onto a button and letting go there chooses
    // nothing. Press is handled before release so that both in one frame still count as a click.
    if (pointer_.pressed()) pressed_ = under;
    if (pointer_.released()) {
        if (pressed_ >= 0 && under == pressed_) choose(pressed_);
        pressed_ = -1;
    }
}

void ModalPanel::draw(Canvas& c) const {
    c.fillRect(0, 0, kViewWidth, kViewHeight, look_.shade, look_.shadeAlpha);
    // The stretched panel needs frames 0 to 8; with fewer, or no sprite, a plain white box is
    // drawn.
    if (sprites_.valid(look_.panel) && sprites_.info(look_.panel).frames >= 9) {
        const SpriteInfo& p = sprites_.info(look_.panel);
        const double cw = p.width, ch = p.height;
        const double xs[3] = {box_.x, box_.x + cw, box_.x + box_.w - cw};
        const double ys[3] = {box_.y, box_.y + ch, box_.y + box_.h - ch};
        // The middle pieces are scaled to fill what the corners leave: with 20 wide frames in a
        // 540 box, (540 - 40) / 20 = 25. Their origins are scaled too, so each piece's top left
        // corner lands on xs and ys.
        const double ws[3] = {1, std::max(0.0, box_.w - 2 * cw) / cw, 1};
        const double hs[3] = {1, std::max(0.0, box_.h - 2 * ch) / ch, 1};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                c.drawSprite(look_.panel, row * 3 + col, xs[col] + p.xorigin * ws[col], ys[row] + p.yorigin * hs[row],
                             ws[col], hs[row], 0, kWhite, 1);
    } else {
        c.fillRect(box_.x, box_.y, box_.x + box_.w, box_.y + box_.h, kWhite, 1);
    }
    const double cx = box_.x + box_.w / 2;
    if (!title_.empty()) c.drawText(look_.titleFont, title_, cx, titleY_, HAlign::Center, VAlign::Top, look_.title, 1);
    for (const Line& l : lines_) c.drawText(l.font, l.text, cx, l.y, HAlign::Center, VAlign::Top, look_.text, 1);
    if (!rows_.empty()) {
        const double listW = columnWidth_ * columns_ + columnGap_ * (columns_ - 1);
        const double left = std::round(cx - listW / 2);
        // Must match the division in listHeight, or the rows would not fill the height the box was
        // sized for.
        const std::size_t perColumn = (rows_.size() + static_cast<std::size_t>(columns_) - 1) / static_cast<std::size_t>(columns_);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            // Rows fill a column downwards before the next begins: with 4 per column, index 5 is
            // in column 5 / 4 = 1 at row 5 % 4 = 1.
            const double x = left + static_cast<double>(i / perColumn) * (columnWidth_ + columnGap_);
            const double y = rowsY_ + static_cast<double>(i % perColumn) * rowHeight_;
            c.drawText(rowFont_, rows_[i].name, x, y, HAlign::Left, VAlign::Top, look_.text, 1);
            if (!rows_[i].value.empty())
                c.drawText(rowFont_, rows_[i].value, x + columnWidth_, y, HAlign::Right, VAlign::Top, look_.value, 1);
        }
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const PanelBox& b = buttons_[i];
        const ModalButtonLook& bl = buttonLook(words_[i]);
        // The face sinks only while the pointer is held over the button it went down on; sliding
        // off raises it, and letting go there chooses nothing.
        const bool down = pressed_ == static_cast<int>(i) && pointer_.held() && buttonAt(pointer_.x(), pointer_.y()) == pressed_;
        if (sprites_.valid(bl.sprite)) {
            const SpriteInfo& s = sprites_.info(bl.sprite);
            c.drawSprite(bl.sprite, down ? bl.pressedFrame : bl.frame, b.x + s.xorigin, b.y + s.yorigin, 1, 1, 0, kWhite, 1);
        } else {
            c.fillRect(b.x, b.y, b.x + b.w, b.y + b.h, look_.shade, 1);
        }
        const std::string word = look_.word ? look_.word(words_[i]) : "";
        // The word is centred on the face, which excludes the drop: with height 50 and drop 4 it
        // sits 23 below the top, or 27 when pressed.
        const double lx = b.x + b.w / 2, ly = b.y + (b.h - look_.pressedDrop) / 2 + (down ? look_.pressedDrop : 0);
        // The shadow goes first so that the word covers it.
        c.drawText(look_.buttonFont, word, lx + 1, ly + 2, HAlign::Center, VAlign::Middle, look_.buttonShadow, 0.8);
        c.drawText(look_.buttonFont, word, lx, ly, HAlign::Center, VAlign::Middle, look_.button, 1);
        if (static_cast<int>(i) == focus_ && sprites_.valid(look_.focus))
            c.drawSprite(look_.focus, look_.focusFrame, b.x, b.y, 1, 1, 0, kWhite, 1);
    }
}

} // namespace eng::sdl
