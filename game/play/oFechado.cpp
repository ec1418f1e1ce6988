/*
 * Sets up an uncovered goal tile that listens for boxes and lets cobreMeta replace it with an
 * oAberto.
 */
#include "game/play/oFechado.h"

#include "game/play/visual.h"

#include "game/play/metas.h"
#include "game/play/oAberto.h"
#include "game/play/oMonte.h"

namespace quabrix {

void oFechado::onCreate(eng::World& w) {
    setMask(0, 0, 52, 52);
    depth = kProfundidadeMeta;
    sprite = w.sprite("sFechado");
    usaVisualDoMundo(w, *this);
    contactWith(oMonte::typeId());
}

// cobreMeta counts before destroying this tile, so a count of 1 means it is the last.
void oFechado::onContact(eng::World& w, eng::Instance& other) { cobreMeta<oFechado, oAberto>(w, *this, other); }

} // namespace quabrix
