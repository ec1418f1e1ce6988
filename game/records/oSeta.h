#pragma once
#include "engine/core/instance.h"

namespace quabrix {

// The exit arrow, shown once the last goal tile is covered.
class oSeta : public eng::Object<oSeta> {
public:
    static constexpr const char* kName = "oSeta";
    void onCreate(eng::World& w) override;
};

} // namespace quabrix
