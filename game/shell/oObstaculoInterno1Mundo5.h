#pragma once
// An inner obstacle of world 5, drawn in the order of its grid row.
#include "engine/core/world.h"

namespace quabrix {

class oObstaculoInterno1Mundo5 : public eng::Object<oObstaculoInterno1Mundo5> {
public:
    static constexpr const char* kName = "oObstaculoInterno1Mundo5";
    int animacao = 2;   // 2 forward, 0 or 1 backward
    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
};

} // namespace quabrix
