#pragma once
// A bush among the players and boxes, drawn in the order of its grid row.
#include "engine/core/world.h"

namespace quabrix {

class oMoitaInterna : public eng::Object<oMoitaInterna> {
public:
    static constexpr const char* kName = "oMoitaInterna";
    void onCreate(eng::World& w) override;
    void onStep(eng::World& w) override;
};

} // namespace quabrix
