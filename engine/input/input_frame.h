#pragma once
// One frame of input as plain data: what the backend saw since the last frame.
#include <array>
#include <vector>

#include "engine/input/keys.h"

namespace eng {

struct KeyEvent {
    Key key;
    bool down;
};

struct TouchPoint {
    long long id;     // stable while the finger stays down
    double x, y;      // scene pixels
};

struct PadState {
    bool connected = false;
    std::array<double, kPadButtonCount> buttons{};   // 0..1 (triggers are analogue)
    std::array<double, kPadAxisCount> axes{};        // -1..1, raw (dead zone applied by the engine)
};

enum class NoticeKind { GamepadDiscovered, GamepadLost };

struct SystemNotice {
    NoticeKind kind;
    int pad;
};

struct InputFrame {
    std::vector<KeyEvent> keys;          // in the order they happened
    bool mouseSeen = false;              // false: keep the last known mouse position
    double mouseX = 0, mouseY = 0;       // scene pixels
    bool mouseLeft = false, mouseRight = false;
    std::vector<TouchPoint> touches;     // every finger down now
    std::array<PadState, kMaxPads> pads{};
    std::vector<SystemNotice> notices;
    bool quit = false;                   // the window was closed
    // A box held the input since the last frame: what was held before it is stale.
    bool resetInput = false;
};

} // namespace eng
