#pragma once
// A wall: players and boxes cannot enter its cell.
#include "engine/core/world.h"


namespace quabrix {

class oParede : public eng::Object<oParede> {
public:
    static constexpr const char* kName = "oParede";
    void onCreate(eng::World& w) override;
};

} // namespace quabrix
