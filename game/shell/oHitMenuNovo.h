#pragma once
// An invisible pointer area standing for one menu item that has no object of its own.
#include "engine/core/world.h"

namespace quabrix {

class oHitMenuNovo : public eng::Object<oHitMenuNovo> {
public:
    static constexpr const char* kName = "oHitMenuNovo";
    // Its extent is its picture's; without the picture, a 226-by-50 key button's.
    void onCreate(eng::World& w) override;
    void onDraw(eng::World&, eng::Canvas&) override {}
};

} // namespace quabrix
