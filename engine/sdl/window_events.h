#pragma once
// SDL's event pump reads the X connection several times a frame and, most frames, hears
// nothing. One look at the connection says whether anything came; the pump runs when it did,
// every frame for a while after, and every few frames whatever happens, for what SDL keeps on
// a timer.
struct SDL_Window;

namespace eng::sdl {

class PumpGate {
public:
    static constexpr int kBusyFrames = 30;     // SDL settles a change of focus 200 ms after it
    static constexpr int kAtLeastEvery = 15;   // quit signals, the screen saver, anything missed

    // `waiting`: the window system's events read or waiting to be, or -1 when that cannot be
    // told. Called once a frame; true when SDL's pump is to run.
    bool pumpNow(int waiting);

private:
    int busy_ = kBusyFrames;   // the window's first events come in its first frames
    int sincePump_ = 0;
};

// The events waiting for a window on the X connection, on the socket or already read with a
// reply; -1 for any other window. Only where Xlib alone reads that connection: anything else
// reading it (OpenGL's own X calls) can leave events where this cannot see them.
class WindowEvents {
public:
    explicit WindowEvents(SDL_Window* w);
    int waiting();

private:
    void* display_ = nullptr;
};

} // namespace eng::sdl
