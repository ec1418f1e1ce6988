#pragma once
// The engine's view of the player's devices, updated once per frame from an InputFrame.
#include <bitset>
#include <vector>

#include "engine/input/input_frame.h"

namespace eng {

class Keyboard {
public:
    bool held(Key k) const { return valid(k) && held_[idx(k)]; }
    bool pressed(Key k) const { return valid(k) && pressed_[idx(k)]; }
    bool released(Key k) const { return valid(k) && released_[idx(k)]; }
    bool anyPressed() const { return pressed_.any(); }
    bool anyHeld() const { return held_.any(); }
    const std::bitset<kKeyCount>& heldKeys() const { return held_; }
    const std::bitset<kKeyCount>& pressedKeys() const { return pressed_; }
    const std::bitset<kKeyCount>& releasedKeys() const { return released_; }

    // Simulated keys act from the next frame on; pressing a held key is no new press.
    void simulatePress(Key k) { pending_.push_back({k, true}); }
    void simulateRelease(Key k) { pending_.push_back({k, false}); }
    // Clearing acts at once: the key reads as up, and its physical release is not reported.
    void clear(Key k);
    void clearAll();

    // Applies the queued simulated events, then the frame's own events in order.
    void beginFrame(const std::vector<KeyEvent>& events);

private:
    static bool valid(Key k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCount; }
    static std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
    void apply(const KeyEvent& e);
    std::bitset<kKeyCount> held_, pressed_, released_;
    std::vector<KeyEvent> pending_;
};

// The primary pointer is the mouse, or the first finger while a touch is down.
class Pointer {
public:
    double x() const { return x_; }
    double y() const { return y_; }
    bool held() const { return held_; }
    bool pressed() const { return pressed_; }
    bool released() const { return released_; }
    // The pointer stands elsewhere than in the frame before (a finger that lands counts).
    bool moved() const { return moved_; }
    bool rightHeld() const { return rightHeld_; }
    bool rightPressed() const { return rightPressed_; }
    bool rightReleased() const { return rightReleased_; }
    const std::vector<TouchPoint>& touches() const { return touches_; }
    void clear();   // forget this frame's presses and releases
    void beginFrame(const InputFrame& f);

private:
    double x_ = -1e9, y_ = -1e9;
    double mouseX_ = -1e9, mouseY_ = -1e9;
    bool mouseLeft_ = false;
    bool held_ = false, pressed_ = false, released_ = false, moved_ = false;
    bool rightHeld_ = false, rightPressed_ = false, rightReleased_ = false;
    bool touchDriven_ = false;
    long long touchId_ = -1;
    std::vector<TouchPoint> touches_;
};

class Gamepads {
public:
    bool connected(int pad) const { return valid(pad) && now_[pad].connected; }
    // Below the dead zone an axis reads 0.
    double axis(int pad, PadAxis a) const;
    double buttonValue(int pad, PadButton b) const;
    bool held(int pad, PadButton b) const;      // value above the pad's threshold
    bool pressed(int pad, PadButton b) const;
    bool released(int pad, PadButton b) const;
    void setAxisDeadzone(int pad, double dz) { if (valid(pad)) deadzone_[pad] = dz; }
    void setButtonThreshold(int pad, double t) { if (valid(pad)) threshold_[pad] = t; }
    double axisDeadzone(int pad) const { return valid(pad) ? deadzone_[pad] : 0; }
    double buttonThreshold(int pad) const { return valid(pad) ? threshold_[pad] : 0; }
    void clear();   // nothing pressed or released until the next frame
    void beginFrame(const InputFrame& f);

private:
    static bool valid(int pad) { return pad >= 0 && pad < kMaxPads; }
    bool heldIn(const std::array<PadState, kMaxPads>& s, int pad, PadButton b) const;
    std::array<PadState, kMaxPads> now_{}, before_{};
    std::array<double, kMaxPads> deadzone_{0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.15};
    std::array<double, kMaxPads> threshold_{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    bool cleared_ = false;
};

// On-screen keys: overlay rectangles that hold a keyboard key while touched or clicked.
using VirtualKeyId = int;
constexpr VirtualKeyId kNoVirtualKey = -1;

class VirtualKeys {
public:
    VirtualKeyId add(Key key, double x, double y, double w, double h);
    // Deleting a key that is down releases its key.
    void remove(VirtualKeyId id, Keyboard& kb);
    void removeAll(Keyboard& kb);
    bool exists(VirtualKeyId id) const;
    std::size_t size() const { return keys_.size(); }
    struct Entry { VirtualKeyId id; Key key; double x, y, w, h; bool down; };
    const std::vector<Entry>& entries() const { return keys_; }
    // Turns touches and the mouse over the keys into key events for this frame.
    void update(const InputFrame& f, std::vector<KeyEvent>& out);

private:
    std::vector<Entry> keys_;
    VirtualKeyId next_ = 1;
};

} // namespace eng
