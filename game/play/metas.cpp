/*
 * Ends a level's puzzle by replacing the closed gates with a single open one and placing the exit
 * arrow.
 */
#include "game/play/metas.h"

#include "game/common/globals.h"
#include "game/play/oFinal.h"
#include "game/play/oPortaoAberto.h"
#include "game/play/oPortaoFechado.h"
#include "game/records/oSeta.h"
#include "game/shell/shell.h"

namespace quabrix {

void abrePortao(eng::World& w) {
    G(w).moveCaixa = 0;
    scr_toca_efeito(w, "xAbriu");
    oPortaoFechado* portao = w.first<oPortaoFechado>();
    oFinal* fim = w.first<oFinal>();
    // Copied out first, because the gate is destroyed before its replacement is created.
    const double px = portao ? portao->x : 0, py = portao ? portao->y : 0;
    w.destroyAll<oPortaoFechado>();
    if (portao) w.create<oPortaoAberto>(px, py);
    if (fim) w.create<oSeta>(fim->x, fim->y + 52);
}

} // namespace quabrix
