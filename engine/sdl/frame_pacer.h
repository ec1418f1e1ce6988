#pragma once
// Decides how many world steps are due, so the game runs at a steady 60 steps a second
// whatever the display does: one step per vsync at 60 Hz, the clock elsewhere.
namespace eng::sdl {

class FramePacer {
public:
    // A step counts as due up to `earlyMs` before its time, so vsync jitter never leaves a
    // present without a step. After a stall at most `maxSteps` run at once; the rest of the
    // lost time is forgotten.
    explicit FramePacer(double hz = 60, int maxSteps = 4, double earlyMs = 4);

    void start(double nowMs);
    int due(double nowMs);                    // steps to run now; the schedule moves on by that many
    double msUntilNext(double nowMs) const;   // how long to sleep before the next step is due
    double periodMs() const { return period_; }
    long long dropped() const { return dropped_; }   // steps forgotten after stalls

private:
    double period_;
    int maxSteps_;
    double early_;
    double next_ = 0;
    long long dropped_ = 0;
};

} // namespace eng::sdl
