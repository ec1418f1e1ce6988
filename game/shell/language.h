#pragma once
// The choice a flag of the first-run language screen makes.
#include <string>

#include "engine/core/world.h"

namespace quabrix {

// The flag shows frame 0, the click sounds (without the gate), the language is stored as the
// first choice on the flag's counter, and the title is asked for.
void escolheIdioma(eng::World& w, eng::Instance& flag, const std::string& lingua, int& counter);

} // namespace quabrix
