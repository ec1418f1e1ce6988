#pragma once
// Rain over the whole scene, and a picture that replays every few seconds.
#include <vector>

#include "engine/core/world.h"

namespace quabrix {

class oChuva : public eng::Object<oChuva> {
public:
    static constexpr const char* kName = "oChuva";
    struct Gota { double x, y, speed, length; };
    std::vector<Gota> gotas;   // the drops of the rain effect now falling

    void onCreate(eng::World& w) override;
    void onAlarm(eng::World& w, int index) override;
    void onStep(eng::World& w) override;
    void onAnimationEnd(eng::World& w) override;
    void onDrawOverlay(eng::World& w, eng::Canvas& c) override;
    // One burst of the rain effect over a width of `size` pixels.
    void burst(eng::World& w, int size);
};

} // namespace quabrix
