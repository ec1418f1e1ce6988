#pragma once
// The end marker: the exit arrow appears one cell below it.
#include "engine/core/world.h"


namespace quabrix {

class oFinal : public eng::Object<oFinal> {
public:
    static constexpr const char* kName = "oFinal";
    void onCreate(eng::World& w) override;
};

} // namespace quabrix
