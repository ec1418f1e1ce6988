#pragma once
// The right figure of the last level's end screen.
#include "engine/core/world.h"
#include "game/shell/oPersonagemSubindoBase.h"

namespace quabrix {

class oPersonagemFinal2 : public eng::Object<oPersonagemFinal2, oPersonagemSubindo> {
public:
    static constexpr const char* kName = "oPersonagemFinal2";
    void onCreate(eng::World& w) override;
};

} // namespace quabrix
