/*
 * Ties a flag button to the language menu: entering it selects its item there, and releasing it
 * passes its language and its own counter to escolheIdioma.
 */
#include "game/shell/oIngles.h"

#include "game/shell/language.h"
#include "game/shell/oMenuIdiomaNovo.h"

namespace quabrix {

void oIngles::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);
    click = Click::None;   // the choice plays its own click
    restFrameWhileHovered = true;
    mPressedEnglishCount = 0;
}

oMenu* oIngles::menuController(eng::World& w) { return w.first<oMenuIdiomaNovo>(); }

void oIngles::perform(eng::World& w) { escolheIdioma(w, *this, kLingua, mPressedEnglishCount); }

} // namespace quabrix
