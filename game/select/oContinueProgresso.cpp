/*
 * Shows the Continue picture for the current language and passes its action to scr_continua, which
 * writes the chosen page into mundoAtual through a reference.
 */
#include "game/select/oContinueProgresso.h"

#include "game/common/globals.h"
#include "game/select/oMenuGameMode.h"
#include "game/select/select.h"

namespace quabrix {

void oContinueProgresso::onCreate(eng::World& w) {
    oBotaoMenu::onCreate(w);
    hasPressedFrame = false;   // its frame is the language
    click = Click::None;
    // Any other idioma leaves the frame as the base set it.
    if (G(w).idioma == "ingles") imageIndex = 0;
    if (G(w).idioma == "portugues") imageIndex = 1;
}

oMenu* oContinueProgresso::menuController(eng::World& w) { return w.first<oMenuGameMode>(); }

void oContinueProgresso::perform(eng::World& w) { scr_continua(w, mundoAtual); }

} // namespace quabrix
