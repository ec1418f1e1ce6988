/*
 * Translates SDL key codes and written key names into Key values. Both functions map runs of
 * letters, digits and function keys by offset from the run's first member, then look up the rest
 * one by one. Neither keeps state, and input that matches nothing gives Key::None.
 */
#include "engine/sdl/key_map.h"

#include <SDL_keycode.h>

#include <cctype>
#include <string>

namespace eng::sdl {

Key keyFromSdl(int code) {
    // The offset works only while Key numbers its letters in a row, as SDL does; the digit and
    // function key ranges below rely on the same.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    // SDL numbers keypad 0 after keypad 9, so this range starts at 1 and the switch handles 0.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDLK_KP_1));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
    case SDLK_KP_0: return Key::Digit0;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Control;
    case SDLK_LALT:
    case SDLK_RALT: return Key::Alt;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_END: return Key::End;
    case SDLK_HOME: return Key::Home;
    case SDLK_LEFT: return Key::Left;
    case SDLK_UP: return Key::Up;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_DOWN: return Key::Down;
    case SDLK_DELETE: return Key::Delete;
    default: return Key::None;
    }
}

Key keyFromName(const char* name) {
    if (!name || !*name) return Key::None;
    std::string n;
    // tolower is undefined for negative values other than EOF, so a char above 127 must become
    // unsigned first.
    for (const char* p = name; *p; ++p) n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    if (n.size() == 1) {
        char c = n[0];
        if (c >= 'a' && c <= 'z') return letterKey(c);
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
    }
    // F1 to F12: at most two digits, so no long number reaches the conversion.
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f' && n.find_first_not_of("0123456789", 1) == std::string::npos) {
        // A lone "f" has already returned as a letter, so at least one digit follows here. "f12"
        // gives 12 and maps to F1 + 11; "f0" and "f13" give Key::None.
        int f = std::stoi(n.substr(1));
        if (f >= 1 && f <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + f - 1);
        return Key::None;
    }
    // Names are stored in lower case because n was lowered above; an entry with a capital would
    // never match.
    static const struct { const char* name; Key key; } kNames[] = {
        {"backspace", Key::Backspace}, {"tab", Key::Tab},       {"enter", Key::Enter},
        {"return", Key::Enter},        {"shift", Key::Shift},   {"control", Key::Control},
        {"ctrl", Key::Control},        {"alt", Key::Alt},       {"escape", Key::Escape},
        {"esc", Key::Escape},          {"space", Key::Space},   {"pageup", Key::PageUp},
        {"pagedown", Key::PageDown},   {"end", Key::End},       {"home", Key::Home},
        {"left", Key::Left},           {"up", Key::Up},         {"right", Key::Right},
        {"down", Key::Down},           {"delete", Key::Delete},
    };
    for (const auto& k : kNames)
        if (n == k.name) return k.key;
    return Key::None;
}

} // namespace eng::sdl
