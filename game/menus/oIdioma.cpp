/*
 * Switches between English and Portuguese, using the button's frame as the state that decides the
 * next language.
 */
#include "game/menus/oIdioma.h"

#include "game/common/globals.h"
#include "game/menus/botoes_sobreposicao.h"
#include "game/shell/shell.h"

namespace quabrix {

void oIdioma::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);
    // Frame 1 already means English, so it cannot also serve as a pressed picture.
    hasPressedFrame = false;
    mPressedEnglishCount = mPressedPortugueseCount = 0;
    imageIndex = G(w).idioma == "ingles" ? 1 : 0;
}

oMenu* oIdioma::menuController(eng::World& w) { return menuDaSobreposicao(w); }
int oIdioma::menuItem(eng::World& w) { return itemDaSobreposicao(w, kItemTitulo, kItemPausa); }

// Decided by its own frame, which only this action changes while the button exists.
void oIdioma::acao(eng::World& w) {
    // From frame 0 a press sets "ingles" and frame 1; the next sets "portugues" and frame 0.
    // Language and frame must change together.
    if (static_cast<int>(imageIndex) == 0) {
        scr_define_idioma(w, "ingles", mPressedEnglishCount, false);
        imageIndex = 1;
    } else {
        scr_define_idioma(w, "portugues", mPressedPortugueseCount, false);
        imageIndex = 0;
    }
}

} // namespace quabrix
