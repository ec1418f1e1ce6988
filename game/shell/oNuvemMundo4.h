#pragma once
// A cloud of world 4 drifting between the scene's edges.
#include "engine/core/world.h"

namespace quabrix {

class oNuvemMundo4 : public eng::Object<oNuvemMundo4> {
public:
    static constexpr const char* kName = "oNuvemMundo4";
    double tamanho = 1;   // scale and opacity
    int anda = 1;         // horizontal speed
    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
};

} // namespace quabrix
