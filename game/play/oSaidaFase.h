#pragma once
// The level exit: a player touching it completes the level.
#include "engine/core/world.h"


namespace quabrix {

class oSaidaFase : public eng::Object<oSaidaFase> {
public:
    static constexpr const char* kName = "oSaidaFase";
    void onCreate(eng::World& w) override;
};

} // namespace quabrix
