/*
 * Drives a software controller through SDL's virtual joystick calls. The constructor attaches the
 * device and opens it, the setters act only while that handle is held, and detach, which the
 * destructor also runs, gives both up.
 */
#include "engine/sdl/virtual_pad.h"

#include <SDL.h>

namespace eng::sdl {

VirtualPad::VirtualPad() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // A controller type is needed: SDL gives an unknown virtual stick no mapping.
    deviceIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
    // A failed attach gives a negative index and leaves the handle null, so attached() is false
    // and the setters do nothing.
    if (deviceIndex_ >= 0) joystick_ = SDL_JoystickOpen(deviceIndex_);
}

VirtualPad::~VirtualPad() { detach(); }

void VirtualPad::detach() {
    if (!joystick_) return;
    SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
    // Clearing the handle makes a second detach, such as the destructor's after an explicit one, a
    // no-op.
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(deviceIndex_);
}

void VirtualPad::setButton(int button, bool down) {
    // SDL applies the new state at its next joystick update, which pumping events normally
    // triggers.
    if (joystick_) SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), button, down ? 1 : 0);
}

void VirtualPad::setAxis(int axis, int value) {
    if (joystick_) SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), axis, static_cast<Sint16>(value));
}

int VirtualPad::buttonA() { return SDL_CONTROLLER_BUTTON_A; }
int VirtualPad::buttonStart() { return SDL_CONTROLLER_BUTTON_START; }
int VirtualPad::buttonDpadLeft() { return SDL_CONTROLLER_BUTTON_DPAD_LEFT; }
int VirtualPad::buttonB() { return SDL_CONTROLLER_BUTTON_B; }
int VirtualPad::buttonDpadRight() { return SDL_CONTROLLER_BUTTON_DPAD_RIGHT; }
int VirtualPad::axisLeftX() { return SDL_CONTROLLER_AXIS_LEFTX; }
int VirtualPad::axisTriggerRight() { return SDL_CONTROLLER_AXIS_TRIGGERRIGHT; }

} // namespace eng::sdl
