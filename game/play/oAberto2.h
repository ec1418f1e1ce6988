#pragma once
// A covered goal tile (second look).
#include "engine/core/world.h"

namespace quabrix {

class oAberto2 : public eng::Object<oAberto2> {
public:
    static constexpr const char* kName = "oAberto2";
    void onCreate(eng::World& w) override;
    void onContact(eng::World& w, eng::Instance& other) override;
};

} // namespace quabrix
