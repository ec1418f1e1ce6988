#pragma once
// The right cover figure of the title.
#include "engine/core/world.h"
#include "game/shell/oPersonagemSubindoBase.h"

namespace quabrix {

class oPersonagemCapa2 : public eng::Object<oPersonagemCapa2, oPersonagemSubindo> {
public:
    static constexpr const char* kName = "oPersonagemCapa2";
    void onCreate(eng::World& w) override;
};

} // namespace quabrix
