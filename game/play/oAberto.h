#pragma once
// A covered goal tile (first look): uncovered again when its box moves off.
#include "engine/core/world.h"

namespace quabrix {

class oAberto : public eng::Object<oAberto> {
public:
    static constexpr const char* kName = "oAberto";
    void onCreate(eng::World& w) override;
    void onContact(eng::World& w, eng::Instance& other) override;
};

} // namespace quabrix
