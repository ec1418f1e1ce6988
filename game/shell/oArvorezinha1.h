#pragma once
// A small tree, drawn in front of the other objects of its row.
#include "engine/core/world.h"

namespace quabrix {

class oArvorezinha1 : public eng::Object<oArvorezinha1> {
public:
    static constexpr const char* kName = "oArvorezinha1";
    int animacao = 2;   // 2 forward, 0 or 1 backward
    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
};

} // namespace quabrix
