#pragma once
// A camel among the players and boxes, drawn in the order of its grid row.
#include "engine/core/world.h"

namespace quabrix {

class oCamelo : public eng::Object<oCamelo> {
public:
    static constexpr const char* kName = "oCamelo";
    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
};

} // namespace quabrix
