#pragma once
// The family of rising figures.
#include "engine/core/world.h"

namespace quabrix {

class oPersonagemSubindo : public eng::Object<oPersonagemSubindo> {
public:
    static constexpr const char* kName = "oPersonagemSubindo";
    static constexpr double kLinhaParada = 195;
    static constexpr double kSubida = -8;

    // Members call this from onCreate: the sprite "s" + name, a tilt in degrees
    // (positive counterclockwise) and the first frame (-1: random 0..11).
    void setupFigure(eng::World& w, double tilt, int firstFrame);
    void onStep(eng::World& w) override;
    // Run once, on the frame the figure stops.
    virtual void onStop(eng::World&) {}
    bool stopped() const { return vspeed == 0; }
};

} // namespace quabrix
