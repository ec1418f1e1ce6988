/*
 * Sets up a covered goal tile that listens for boxes and hands each contact to descobreMeta, which
 * puts an oFechado in its place.
 */
#include "game/play/oAberto.h"

#include "game/play/visual.h"

#include "game/play/metas.h"
#include "game/play/oFechado.h"
#include "game/play/oMonte.h"

namespace quabrix {

void oAberto::onCreate(eng::World& w) {
    setMask(0, 0, 52, 52);
    depth = kProfundidadeMeta;
    sprite = w.sprite("sAberto");
    usaVisualDoMundo(w, *this);
    contactWith(oMonte::typeId());
}

// A box at rest is aligned and changes nothing; the swap comes while it slides off.
void oAberto::onContact(eng::World& w, eng::Instance& other) { descobreMeta<oAberto, oFechado>(w, *this, other); }

} // namespace quabrix
