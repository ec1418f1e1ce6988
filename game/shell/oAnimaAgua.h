/*
 * Keeps the animation speed in a field that onCreate copies into imageSpeed when the object is
 * created.
 */
#pragma once
// Animated water.
#include "engine/core/world.h"

namespace quabrix {

class oAnimaAgua : public eng::Object<oAnimaAgua> {
public:
    static constexpr const char* kName = "oAnimaAgua";
    double velocidadeAgua = 0.5;
    void onCreate(eng::World& w) override;
};

} // namespace quabrix
