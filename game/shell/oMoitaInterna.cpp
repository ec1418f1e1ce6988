/*
 * Sets the bush's sprite once, then derives its depth from y on each step.
 */
#include "game/shell/oMoitaInterna.h"

#include "game/shell/shell.h"

namespace quabrix {

void oMoitaInterna::onCreate(eng::World& w) { sprite = w.sprite("sMoitaInterna"); }

void oMoitaInterna::onStep(eng::World&) { scr_profundidade_linha(*this, 0); }

} // namespace quabrix
