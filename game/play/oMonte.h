#pragma once
// A box. Pushed boxes are moved by the player; only an undo or a squeeze gives a box a
// speed of its own, and then it stops on the first cell it reaches.
#include "engine/core/world.h"

namespace quabrix {

class oMonte : public eng::Object<oMonte> {
public:
    static constexpr const char* kName = "oMonte";
    // Where a move under its own speed started; it stops at the first other aligned place.
    double origemX = 0, origemY = 0;

    // Starts a move of its own, 4 pixels a frame, with these speeds.
    void anda(double h, double v);

    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
    void onNoKeyPressed(eng::World& w) override;
};

} // namespace quabrix
