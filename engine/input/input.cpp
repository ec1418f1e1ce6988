/*
 * Turns each frame's raw input into held, pressed and released state for keys, pointer and
 * gamepads, and into key events for on-screen keys. Each beginFrame replaces the last frame's
 * edges with new ones, so it has to run before that frame's state is read. VirtualKeys::update
 * appends events to a list of the kind Keyboard::beginFrame takes, while removing a key that is
 * down goes through the keyboard's queue of simulated events.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Edges come only from a change of held_: a repeated down adds no press, and an up for a key that
// already reads as up is dropped. A down and an up in one frame leave the key not held, yet both
// pressed and released.
void Keyboard::apply(const KeyEvent& e) {
    if (!valid(e.key)) return;
    auto i = idx(e.key);
    if (e.down) {
        if (!held_[i]) { held_[i] = true; pressed_[i] = true; }
    } else if (held_[i]) {
        held_[i] = false;
        released_[i] = true;
    }
}

void Keyboard::beginFrame(const std::vector<KeyEvent>& events) {
    pressed_.reset();
    released_.reset();
    std::vector<KeyEvent> sim;
    // Swapping empties the queue, so a simulated event acts in one frame only.
    sim.swap(pending_);
    for (const auto& e : sim) apply(e);
    for (const auto& e : events) apply(e);
}

void Keyboard::clear(Key k) {
    if (!valid(k)) return;
    auto i = idx(k);
    held_[i] = pressed_[i] = released_[i] = false;
}

void Keyboard::clearAll() {
    held_.reset();
    pressed_.reset();
    released_.reset();
    pending_.clear();
}

// held_ is kept, so a button still down next frame is not taken for a new press.
void Pointer::clear() {
    pressed_ = released_ = false;
    rightPressed_ = rightReleased_ = false;
}

void Pointer::beginFrame(const InputFrame& f) {
    bool wasHeld = held_;
    bool wasRight = rightHeld_;
    const double wasX = x_, wasY = y_;
    if (f.mouseSeen) { mouseX_ = f.mouseX; mouseY_ = f.mouseY; }
    touches_ = f.touches;

    bool down;
    if (!touches_.empty()) {
        // Follow the finger that went down first; a new one takes over when it lifts.
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const TouchPoint& t) { return t.id == touchId_; });
        // When another finger takes over, down stays true: the position may jump, but no release
        // or press is reported.
        if (it == touches_.end()) it = touches_.begin();
        touchId_ = it->id;
        x_ = it->x;
        y_ = it->y;
        touchDriven_ = true;
        down = true;
    } else if (touchDriven_ && !f.mouseLeft && !f.mouseSeen) {
        // The finger lifted: release where it was last seen.
        touchId_ = -1;
        touchDriven_ = false;
        down = false;
    } else {
        touchDriven_ = false;
        touchId_ = -1;
        x_ = mouseX_;
        y_ = mouseY_;
        down = f.mouseLeft;
    }
    mouseLeft_ = f.mouseLeft;
    moved_ = x_ != wasX || y_ != wasY;
    held_ = down;
    pressed_ = down && !wasHeld;
    released_ = !down && wasHeld;
    rightHeld_ = f.mouseRight;
    rightPressed_ = rightHeld_ && !wasRight;
    rightReleased_ = !rightHeld_ && wasRight;
}

double Gamepads::axis(int pad, PadAxis a) const {
    if (!connected(pad)) return 0;
    double v = now_[pad].axes[static_cast<std::size_t>(padAxisIndex(a))];
    // Values outside the dead zone are not rescaled: with 0.15, an axis at 0.14 reads 0 and one at
    // 0.2 stays 0.2.
    return std::fabs(v) < deadzone_[pad] ? 0.0 : v;
}

double Gamepads::buttonValue(int pad, PadButton b) const {
    if (!connected(pad)) return 0;
    int i = padButtonIndex(b);
    if (i < 0 || i >= kPadButtonCount) return 0;
    return now_[pad].buttons[static_cast<std::size_t>(i)];
}

// A disconnected pad holds nothing, so losing one with a button down reads as a release. The
// current threshold judges both frames, so changing it makes no edge by itself.
bool Gamepads::heldIn(const std::array<PadState, kMaxPads>& s, int pad, PadButton b) const {
    if (!valid(pad) || !s[pad].connected) return false;
    int i = padButtonIndex(b);
    if (i < 0 || i >= kPadButtonCount) return false;
    return s[pad].buttons[static_cast<std::size_t>(i)] > threshold_[pad];
}

bool Gamepads::held(int pad, PadButton b) const { return heldIn(now_, pad, b); }
bool Gamepads::pressed(int pad, PadButton b) const {
    return !cleared_ && heldIn(now_, pad, b) && !heldIn(before_, pad, b);
}
bool Gamepads::released(int pad, PadButton b) const {
    return !cleared_ && !heldIn(now_, pad, b) && heldIn(before_, pad, b);
}

void Gamepads::clear() { cleared_ = true; }

void Gamepads::beginFrame(const InputFrame& f) {
    before_ = now_;
    now_ = f.pads;
    cleared_ = false;
}

VirtualKeyId VirtualKeys::add(Key key, double x, double y, double w, double h) {
    VirtualKeyId id = next_++;
    keys_.push_back({id, key, x, y, w, h, false});
    return id;
}

void VirtualKeys::remove(VirtualKeyId id, Keyboard& kb) {
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const Entry& e) { return e.id == id; });
    if (it == keys_.end()) return;
    // The release is only queued; it acts at the keyboard's next beginFrame.
    if (it->down) kb.simulateRelease(it->key);
    keys_.erase(it);
}

void VirtualKeys::removeAll(Keyboard& kb) {
    for (const auto& e : keys_)
        if (e.down) kb.simulateRelease(e.key);
    keys_.clear();
}

bool VirtualKeys::exists(VirtualKeyId id) const {
    return std::any_of(keys_.begin(), keys_.end(), [&](const Entry& e) { return e.id == id; });
}

void VirtualKeys::update(const InputFrame& f, std::vector<KeyEvent>& out) {
    auto inside = [](const Entry& e, double px, double py) {
        // Right and bottom edges are outside, so adjoining keys do not both react: x 0 with w 50
        // covers 0 up to, but not including, 50.
        return px >= e.x && px < e.x + e.w && py >= e.y && py < e.y + e.h;
    };
    for (auto& e : keys_) {
        bool down = f.mouseLeft && f.mouseSeen && inside(e, f.mouseX, f.mouseY);
        for (const auto& t : f.touches) down = down || inside(e, t.x, t.y);
        if (down != e.down) {
            out.push_back({e.key, down});
            e.down = down;
        }
    }
}

} // namespace eng
