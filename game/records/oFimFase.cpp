#include "game/records/oFimFase.h"

#include "engine/core/world.h"
#include "game/common/globals.h"
#include "game/play/oPause.h"
#include "game/play/teclas_toque.h"
#include "game/records/oMenuFimFaseNovo.h"
#include "game/shell/oPersonagemFinal.h"
#include "game/shell/oPersonagemFinal2.h"

namespace quabrix {

void oFimFase::onCreate(eng::World& w) {
    Globals& g = G(w);
    const int lingua = g.idioma == "portugues" ? 1 : 0;
    sprite = w.sprite("sFimFase");
    imageSpeed = 0;
    // In front of every row of the grid, scenery included; still under the overlay layer.
    depth = -1000;
    if (w.sceneName() == "room_level100") {
        imageIndex = 2 + lingua;
        const double h = w.sceneHeight();
        w.create<oPersonagemFinal>(-35, h - 20);
        w.create<oPersonagemFinal2>(w.sceneWidth() - 335, h - 20);
    } else {
        imageIndex = lingua;
    }

    // No more pausing, and no leaving by Backspace: the level is over.
    w.deactivate<oPause>();

    if (g.touchControls) {
        scr_remove_teclas_toque(w, {GrupoTeclas::H, GrupoTeclas::jogadorUm, GrupoTeclas::T,
                                    GrupoTeclas::P, GrupoTeclas::Enter});
        if (g.playerMode == "twoPlayersOne") scr_remove_teclas_toque(w, {GrupoTeclas::jogadorDois});
    }

    scr_configura_controle(w, *this);
    w.create<oMenuFimFaseNovo>(0, 0);
}

void oFimFase::onSystemNotice(eng::World& w, const eng::SystemNotice& n) {
    scr_detecta_controle(w, *this, n);
}

} // namespace quabrix
