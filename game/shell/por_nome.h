#pragma once
// Object types of the other parts of the game that the shell makes or wakes by name, so that
// the shell does not depend on their headers.
#include "engine/core/world.h"

namespace quabrix {

// The registered type of that name, or kNoType.
eng::TypeId tipoPorNome(const char* type);
// Creates an instance of the named type; a type never registered is logged and skipped.
eng::Instance* criaPorNome(eng::World& w, const char* type, double x, double y);

} // namespace quabrix
