/*
 * Declares an object that overrides only onCreate and leaves the rest to its base.
 */
#pragma once
// Sun rays.
#include "engine/core/world.h"

namespace quabrix {

class oRaiosDeSol : public eng::Object<oRaiosDeSol> {
public:
    static constexpr const char* kName = "oRaiosDeSol";
    void onCreate(eng::World& w) override;
};

} // namespace quabrix
