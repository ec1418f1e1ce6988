/*
 * Sets the flag up as a button of oMenuIdiomaNovo and, when performed, passes its language and its
 * own press counter to escolheIdioma.
 */
#include "game/shell/oPortugues.h"

#include "game/shell/language.h"
#include "game/shell/oMenuIdiomaNovo.h"

namespace quabrix {

void oPortugues::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);
    click = Click::None;   // the choice plays its own click
    restFrameWhileHovered = true;
    mPressedPortugueseCount = 0;
}

oMenu* oPortugues::menuController(eng::World& w) { return w.first<oMenuIdiomaNovo>(); }

void oPortugues::perform(eng::World& w) { escolheIdioma(w, *this, kLingua, mPressedPortugueseCount); }

} // namespace quabrix
