#pragma once
// An uncovered goal tile (second look); counts only tiles of its own look.
#include "engine/core/world.h"

namespace quabrix {

class oFechado2 : public eng::Object<oFechado2> {
public:
    static constexpr const char* kName = "oFechado2";
    void onCreate(eng::World& w) override;
    void onContact(eng::World& w, eng::Instance& other) override;
};

} // namespace quabrix
