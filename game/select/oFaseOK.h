#pragma once
// The completed marker on a level button.
#include "engine/core/instance.h"
#include "engine/core/world.h"

namespace quabrix {

class oFaseOK : public eng::Object<oFaseOK> {
public:
    static constexpr const char* kName = "oFaseOK";
    void onCreate(eng::World& w) override;
};

} // namespace quabrix
