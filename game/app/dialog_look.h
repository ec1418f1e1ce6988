#pragma once
// How the game's own boxes look: the progress-reset question and the local boards and
// achievements, in the game's fonts, colours and art, with words in the language in use.
#include <functional>

#include "engine/sdl/modal_panel.h"

namespace quabrix::app {

// `portuguese` tells, each time a box opens, which language its buttons speak.
eng::sdl::ModalLook dialogLook(const eng::SpriteRegistry& sprites, const eng::FontRegistry& fonts,
                               std::function<bool()> portuguese);

} // namespace quabrix::app
