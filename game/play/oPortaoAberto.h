#pragma once
// The open gate, in the closed gate's place once every goal tile is covered.
#include "engine/core/world.h"


namespace quabrix {

class oPortaoAberto : public eng::Object<oPortaoAberto> {
public:
    static constexpr const char* kName = "oPortaoAberto";
    void onCreate(eng::World& w) override;
};

} // namespace quabrix
