/*
 * Sets up a rising figure tilted 3 degrees clockwise, with a random first frame.
 */
#include "game/shell/oPersonagemCapa2.h"

namespace quabrix {

void oPersonagemCapa2::onCreate(eng::World& w) { setupFigure(w, -3, -1); }

} // namespace quabrix
