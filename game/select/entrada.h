#pragma once
// The key groups of the game-mode screen and the level select: each group counts once
// however many of its keys went down in this frame.
#include <initializer_list>

#include "engine/core/world.h"
#include "engine/input/keys.h"

namespace quabrix::entrada {

inline bool pressionado(eng::World& w, int pad, std::initializer_list<eng::Key> keys,
                        std::initializer_list<eng::PadButton> buttons) {
    for (eng::Key k : keys)
        if (w.keyboard().pressed(k)) return true;
    for (eng::PadButton b : buttons)
        if (w.gamepads().pressed(pad, b)) return true;
    return false;
}

inline bool cima(eng::World& w, int pad) {
    return pressionado(w, pad, {eng::Key::Up, eng::Key::W}, {eng::PadButton::PadUp});
}
inline bool baixo(eng::World& w, int pad) {
    return pressionado(w, pad, {eng::Key::Down, eng::Key::S}, {eng::PadButton::PadDown});
}
inline bool esquerda(eng::World& w, int pad) {
    return pressionado(w, pad, {eng::Key::Left, eng::Key::A}, {eng::PadButton::PadLeft});
}
inline bool direita(eng::World& w, int pad) {
    return pressionado(w, pad, {eng::Key::Right, eng::Key::D}, {eng::PadButton::PadRight});
}
inline bool confirma(eng::World& w, int pad) {
    return pressionado(w, pad, {eng::Key::Enter, eng::Key::Space},
                       {eng::PadButton::Face1, eng::PadButton::Start});
}
// The gamepad's back buttons, read while held.
inline bool voltarSegurado(eng::World& w, int pad) {
    return w.gamepads().held(pad, eng::PadButton::Select) || w.gamepads().held(pad, eng::PadButton::Face2);
}

// -1, 0 or +1 from two opposite groups; both together cancel.
inline int passo(bool menos, bool mais) { return (mais ? 1 : 0) - (menos ? 1 : 0); }

} // namespace quabrix::entrada
