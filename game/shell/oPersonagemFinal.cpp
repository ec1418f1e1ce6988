/*
 * Sets up a rising figure tilted 3 degrees counterclockwise, starting at frame 0.
 */
#include "game/shell/oPersonagemFinal.h"

namespace quabrix {

void oPersonagemFinal::onCreate(eng::World& w) { setupFigure(w, 3, 0); }

} // namespace quabrix
