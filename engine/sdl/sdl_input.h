#pragma once
// SDL events in, one InputFrame a frame out. Private to the backend.
#include <SDL.h>

#include <array>
#include <vector>

#include "engine/input/input_frame.h"

namespace eng::sdl {

class InputCollector {
public:
    // `firstPad` is the number the first controller gets: 0 on Windows, 1 elsewhere.
    InputCollector(SDL_Window* window, int firstPad);
    ~InputCollector();
    InputCollector(const InputCollector&) = delete;
    InputCollector& operator=(const InputCollector&) = delete;

    void handle(const SDL_Event& e);
    // Everything since the last frame, with the pads' state read now.
    InputFrame takeFrame();

    int padOf(SDL_JoystickID id) const;   // -1 when that controller is not ours
    int padCount() const;

private:
    void mapToScene(double wx, double wy, double& sx, double& sy) const;
    void padAdded(int deviceIndex);
    void padRemoved(SDL_JoystickID id);
    void readPad(int pad, PadState& out) const;
    void touch(const SDL_TouchFingerEvent& f, bool down);

    SDL_Window* window_;
    int firstPad_;
    InputFrame pending_;
    bool mouseLeft_ = false, mouseRight_ = false;
    double mouseX_ = 0, mouseY_ = 0;
    std::vector<TouchPoint> touches_;
    std::vector<long long> fresh_;       // fingers that went down since the last frame
    std::vector<TouchPoint> lifted_;     // ... and already lifted
    std::array<SDL_GameController*, kMaxPads> pads_{};
};

} // namespace eng::sdl
