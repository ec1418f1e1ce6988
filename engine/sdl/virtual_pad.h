#pragma once
// A game controller that exists only in software, for tests of the real backend.
namespace eng::sdl {

class VirtualPad {
public:
    VirtualPad();    // attaches it; SDL reports it as a new controller
    ~VirtualPad();   // detaches it
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return joystick_ != nullptr; }
    // SDL_GameControllerButton / SDL_GameControllerAxis numbering; values from -32768 to 32767.
    void setButton(int button, bool down);
    void setAxis(int axis, int value);
    void detach();

    // The names SDL gives the standard buttons and axes, for tests that mean a specific one.
    static int buttonA();
    static int buttonStart();
    static int buttonDpadLeft();
    static int buttonB();
    static int buttonDpadRight();
    static int axisLeftX();
    static int axisTriggerRight();

private:
    void* joystick_ = nullptr;
    int deviceIndex_ = -1;
};

} // namespace eng::sdl
