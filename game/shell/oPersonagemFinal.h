#pragma once
// The left figure of the last level's end screen.
#include "engine/core/world.h"
#include "game/shell/oPersonagemSubindoBase.h"

namespace quabrix {

class oPersonagemFinal : public eng::Object<oPersonagemFinal, oPersonagemSubindo> {
public:
    static constexpr const char* kName = "oPersonagemFinal";
    void onCreate(eng::World& w) override;
};

} // namespace quabrix
