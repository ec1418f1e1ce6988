#pragma once
// A cloud of world 5 drifting between the scene's edges, mirrored two times in three.
#include "engine/core/world.h"

namespace quabrix {

class oNuvemMundo5 : public eng::Object<oNuvemMundo5> {
public:
    static constexpr const char* kName = "oNuvemMundo5";
    double tamanho = 1;   // scale and opacity
    int anda = 1;         // horizontal speed
    int lado = 2;         // 2 unmirrored, 0 or 1 mirrored
    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
};

} // namespace quabrix
