#pragma once
// Key and gamepad codes. Keyboard codes follow the usual virtual-key numbering the game's
// bindings are written in (13 Enter, 32 Space, 37-40 arrows, 65-90 letters).
#include <cstdint>

namespace eng {

enum class Key : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Shift = 16,
    Control = 17,
    Alt = 18,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Delete = 46,
    Digit0 = 48, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A = 65, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1 = 112, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

constexpr int kKeyCount = 256;

constexpr Key letterKey(char c) { return static_cast<Key>(c >= 'a' ? c - 'a' + 'A' : c); }

// Gamepad buttons and axes, numbered from 32769 as the game's bindings write them.
enum class PadButton : int {
    Face1 = 32769,      // A
    Face2 = 32770,      // B
    Face3 = 32771,      // X
    Face4 = 32772,      // Y
    ShoulderL = 32773,
    ShoulderR = 32774,
    TriggerL = 32775,
    TriggerR = 32776,
    Select = 32777,
    Start = 32778,
    StickL = 32779,
    StickR = 32780,
    PadUp = 32781,
    PadDown = 32782,
    PadLeft = 32783,
    PadRight = 32784,
};
constexpr int kPadButtonFirst = 32769;
constexpr int kPadButtonCount = 16;
constexpr int padButtonIndex(PadButton b) { return static_cast<int>(b) - kPadButtonFirst; }

enum class PadAxis : int {
    LeftH = 32785,
    LeftV = 32786,
    RightH = 32787,
    RightV = 32788,
};
constexpr int kPadAxisFirst = 32785;
constexpr int kPadAxisCount = 4;
constexpr int padAxisIndex(PadAxis a) { return static_cast<int>(a) - kPadAxisFirst; }

constexpr int kMaxPads = 8;

enum class MouseButton : int { Left = 1, Right = 2, Middle = 3 };

} // namespace eng
