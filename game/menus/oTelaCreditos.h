#pragma once
// The credits picture over an open overlay (frame 0 English, 1 Portuguese).
#include "engine/core/world.h"

namespace quabrix {

class oTelaCreditos : public eng::Object<oTelaCreditos> {
public:
    static constexpr const char* kName = "oTelaCreditos";
    void onCreate(eng::World& w) override;
};

} // namespace quabrix
