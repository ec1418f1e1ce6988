#pragma once
// The left cover figure of the title: when it stops it brings the title menu.
#include "engine/core/world.h"
#include "game/shell/oPersonagemSubindoBase.h"

namespace quabrix {

class oPersonagemCapa : public eng::Object<oPersonagemCapa, oPersonagemSubindo> {
public:
    static constexpr const char* kName = "oPersonagemCapa";
    void onCreate(eng::World& w) override;
    void onStop(eng::World& w) override;
};

} // namespace quabrix
