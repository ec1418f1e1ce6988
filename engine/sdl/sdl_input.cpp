/*
 * Collects SDL events between frames and hands them over as one input snapshot. Each event goes
 * through handle(), which queues key changes, notices and quit in pending_, while held mouse
 * buttons, the mouse position and the fingers still down live in members that outlast a frame.
 * takeFrame() joins the two, reads the controllers' current state and starts a new pending frame,
 * so a frame's events must be handled before it is called. Mouse and finger positions are turned
 * into scene coordinates on arrival, using the window size of that moment.
 */
#include "engine/sdl/sdl_input.h"

#include <algorithm>

#include "engine/sdl/key_map.h"
#include "engine/sdl/view.h"

namespace eng::sdl {

namespace {

// Dividing by 32767 makes full deflection exactly 1.0 on the positive side; the other end, -32768,
// comes to about -1.00003 and is clamped to -1.
double axisValue(Sint16 v) { return std::clamp(v / 32767.0, -1.0, 1.0); }

// The triggers have no row here because SDL reports them as axes; readPad fills those two buttons
// itself.
struct ButtonMap { SDL_GameControllerButton sdl; PadButton ours; };
constexpr ButtonMap kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::Face1},
    {SDL_CONTROLLER_BUTTON_B, PadButton::Face2},
    {SDL_CONTROLLER_BUTTON_X, PadButton::Face3},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Face4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::ShoulderL},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::ShoulderR},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Select},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::StickL},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::StickR},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::PadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::PadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::PadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::PadRight},
};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

} // namespace

// Clamping keeps firstPad_ a valid slot, so the searches in padAdded stay inside pads_. A null
// window is accepted: positions are then mapped as if the window had the view's size.
InputCollector::InputCollector(SDL_Window* window, int firstPad)
    : window_(window), firstPad_(std::clamp(firstPad, 0, kMaxPads - 1)) {}

InputCollector::~InputCollector() {
    for (auto* c : pads_)
        if (c) SDL_GameControllerClose(c);
}

void InputCollector::mapToScene(double wx, double wy, double& sx, double& sy) const {
    int w = kViewWidth, h = kViewHeight;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    ScenePoint p = windowToScene(letterbox(w, h), wx, wy);
    sx = p.x;
    sy = p.y;
}

// Compares instance ids, which stay with a controller while it is connected, unlike device
// indices, which shift as others come and go.
int InputCollector::padOf(SDL_JoystickID id) const {
    for (int p = 0; p < kMaxPads; ++p)
        if (pads_[at(p)] && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_[at(p)])) == id) return p;
    return -1;
}

// Counts the slots in use, which is not the highest pad number plus one: with a single controller
// in slot 1 the result is 1.
int InputCollector::padCount() const {
    return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](auto* c) { return c != nullptr; }));
}

// Takes the first free slot from firstPad_ upwards, then tries those below it. With firstPad_ at
// 1, slot 0 is given out only when all the higher ones are taken. With no free slot or a failed
// open, the controller is ignored and no notice is queued.
void InputCollector::padAdded(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || padOf(id) >= 0) return;   // already ours: SDL reports pads present at start too
    int slot = -1;
    for (int p = firstPad_; p < kMaxPads && slot < 0; ++p)
        if (!pads_[at(p)]) slot = p;
    for (int p = 0; p < firstPad_ && slot < 0; ++p)
        if (!pads_[at(p)]) slot = p;
    if (slot < 0) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    pads_[at(slot)] = c;
    pending_.notices.push_back({NoticeKind::GamepadDiscovered, slot});
}

void InputCollector::padRemoved(SDL_JoystickID id) {
    int slot = padOf(id);
    if (slot < 0) return;
    SDL_GameControllerClose(pads_[at(slot)]);
    // Emptying the slot makes readPad report it as unconnected, keeps the destructor from closing
    // the controller twice and lets the next controller take the number.
    pads_[at(slot)] = nullptr;
    pending_.notices.push_back({NoticeKind::GamepadLost, slot});
}

// `down` is true for movement as well as for a new contact, so a finger not yet listed is added on
// either. On lifting, the last known position is kept and the event's own is not used.
void InputCollector::touch(const SDL_TouchFingerEvent& f, bool down) {
    long long id = static_cast<long long>(f.fingerId);
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const TouchPoint& t) { return t.id == id; });
    if (!down) {
        if (it == touches_.end()) return;
        // A tap that began and ended since the last frame is still seen for one frame.
        if (std::find(fresh_.begin(), fresh_.end(), id) != fresh_.end()) lifted_.push_back(*it);
        touches_.erase(it);
        return;
    }
    int w = kViewWidth, h = kViewHeight;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    TouchPoint p{id, 0, 0};
    // SDL gives finger positions as fractions of the window, so 0.5 in a window 800 wide becomes
    // 400 before mapping.
    mapToScene(f.x * w, f.y * h, p.x, p.y);
    if (it != touches_.end()) {
        *it = p;
    } else {
        touches_.push_back(p);
        fresh_.push_back(id);
    }
}

void InputCollector::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: pending_.quit = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Held keys make SDL send repeats; dropping them leaves one press and one release in the
        // queue.
        if (e.key.repeat) break;
        Key k = keyFromSdl(e.key.keysym.sym);
        if (k != Key::None) pending_.keys.push_back({k, e.type == SDL_KEYDOWN});
        break;
    }
    case SDL_MOUSEMOTION:
        // Touches arrive again as mouse events on real hardware; count them once.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        mapToScene(e.motion.x, e.motion.y, mouseX_, mouseY_);
        pending_.mouseSeen = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        mapToScene(e.button.x, e.button.y, mouseX_, mouseY_);
        pending_.mouseSeen = true;
        if (e.button.button == SDL_BUTTON_LEFT) {
            // Held state lasts until the release, whereas the flag in pending_ lasts one frame.
            mouseLeft_ = down;
            // A click within one frame still counts as held for that frame.
            if (down) pending_.mouseLeft = true;
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            mouseRight_ = down;
            if (down) pending_.mouseRight = true;
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION: touch(e.tfinger, true); break;
    case SDL_FINGERUP: touch(e.tfinger, false); break;
    // SDL puts a device index in `which` when a controller is added but an instance id when it is
    // removed, hence the two parameter types.
    case SDL_CONTROLLERDEVICEADDED: padAdded(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: padRemoved(e.cdevice.which); break;
    default: break;
    }
}

void InputCollector::readPad(int pad, PadState& out) const {
    SDL_GameController* c = pads_[at(pad)];
    out = PadState{};
    if (!c) return;
    out.connected = true;
    for (const auto& b : kButtons)
        out.buttons[at(padButtonIndex(b.ours))] = SDL_GameControllerGetButton(c, b.sdl) ? 1.0 : 0.0;
    // Triggers become buttons with a value between 0 and 1: a reading of 16384 gives about 0.5.
    out.buttons[at(padButtonIndex(PadButton::TriggerL))] =
        std::max(0.0, axisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
    out.buttons[at(padButtonIndex(PadButton::TriggerR))] =
        std::max(0.0, axisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
    out.axes[at(padAxisIndex(PadAxis::LeftH))] = axisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
    out.axes[at(padAxisIndex(PadAxis::LeftV))] = axisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    out.axes[at(padAxisIndex(PadAxis::RightH))] = axisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX));
    out.axes[at(padAxisIndex(PadAxis::RightV))] = axisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
}

InputFrame InputCollector::takeFrame() {
    InputFrame f = std::move(pending_);
    pending_ = InputFrame{};
    f.mouseX = mouseX_;
    f.mouseY = mouseY_;
    // A click pressed and released between two frames has mouseLeft_ false again by now, but the
    // pending flag still reports it once.
    f.mouseLeft = f.mouseLeft || mouseLeft_;
    f.mouseRight = f.mouseRight || mouseRight_;
    f.touches = touches_;
    f.touches.insert(f.touches.end(), lifted_.begin(), lifted_.end());
    lifted_.clear();
    // From here on these fingers have been reported, so lifting one later removes it without
    // adding it to lifted_.
    fresh_.clear();
    for (int p = 0; p < kMaxPads; ++p) readPad(p, f.pads[at(p)]);
    return f;
}

} // namespace eng::sdl
