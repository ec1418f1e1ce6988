#pragma once
// The crown on the last level's button once that level is completed.
#include "engine/core/world.h"

namespace quabrix {

class oCoroaFinal : public eng::Object<oCoroaFinal> {
public:
    static constexpr const char* kName = "oCoroaFinal";
    void onCreate(eng::World& w) override;
};

} // namespace quabrix
