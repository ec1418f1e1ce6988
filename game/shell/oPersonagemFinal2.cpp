/*
 * Sets up a rising figure tilted 3 degrees clockwise, starting at frame 0.
 */
#include "game/shell/oPersonagemFinal2.h"

namespace quabrix {

void oPersonagemFinal2::onCreate(eng::World& w) { setupFigure(w, -3, 0); }

} // namespace quabrix
