/*
 * Counts due steps against one moving deadline, next_: start sets it, due advances it and
 * msUntilNext reads it without changing it.
 */
#include "engine/sdl/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

FramePacer::FramePacer(double hz, int maxSteps, double earlyMs)
    : period_(1000.0 / hz), maxSteps_(std::max(1, maxSteps)), early_(std::clamp(earlyMs, 0.0, 1000.0 / hz / 2)) {}

void FramePacer::start(double nowMs) { next_ = nowMs; }

int FramePacer::due(double nowMs) {
    double late = nowMs + early_ - next_;
    if (late < 0) return 0;
    // With a 60 Hz period of 16.67 ms and late at 20, floor gives 1 and the result is 2 steps.
    auto steps = static_cast<long long>(std::floor(late / period_)) + 1;
    if (steps > maxSteps_) {
        // A stall: run what the cap allows and start a fresh schedule from now.
        dropped_ += steps - maxSteps_;
        next_ = nowMs + period_;
        return maxSteps_;
    }
    next_ += static_cast<double>(steps) * period_;
    return static_cast<int>(steps);
}

double FramePacer::msUntilNext(double nowMs) const { return std::max(0.0, next_ - early_ - nowMs); }

} // namespace eng::sdl
