#pragma once
// An uncovered goal tile (first look): a box standing on it covers it; the last one opens the gate.
#include "engine/core/world.h"

namespace quabrix {

class oFechado : public eng::Object<oFechado> {
public:
    static constexpr const char* kName = "oFechado";
    void onCreate(eng::World& w) override;
    void onContact(eng::World& w, eng::Instance& other) override;
};

} // namespace quabrix
