/*
 * When the figure stops, creates the title's buttons and menu by type name, then sets passaTela to
 * 1, which lets oTitulo open the exit screen.
 */
#include "game/shell/oPersonagemCapa.h"

#include "game/common/globals.h"
#include "game/shell/por_nome.h"

namespace quabrix {

void oPersonagemCapa::onCreate(eng::World& w) { setupFigure(w, 3, -1); }

void oPersonagemCapa::onStop(eng::World& w) {
    Globals& g = G(w);
    // A nonzero value means the menu was already brought.
    if (g.passaTela != 0) return;
    criaPorNome(w, "oConfiguracoes", w.sceneWidth() - 75, 15);
    criaPorNome(w, "oMenuNovo", 0, 0);
    criaPorNome(w, "oGooglePlus", 10, 15);
    criaPorNome(w, "oFacebook", 10, 90);
    g.passaTela = 1;
}

} // namespace quabrix
