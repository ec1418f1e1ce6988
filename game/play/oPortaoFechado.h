#pragma once
// The closed gate: a wall until the last goal tile is covered.
#include "engine/core/world.h"
#include "game/play/oParede.h"

namespace quabrix {

class oPortaoFechado : public eng::Object<oPortaoFechado, oParede> {
public:
    static constexpr const char* kName = "oPortaoFechado";
    void onCreate(eng::World& w) override;
};

} // namespace quabrix
