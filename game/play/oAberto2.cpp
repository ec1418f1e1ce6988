/*
 * Sets up the second look's covered tile, which descobreMeta turns back into an oFechado2 when a
 * box in contact is out of alignment.
 */
#include "game/play/oAberto2.h"

#include "game/play/visual.h"

#include "game/play/metas.h"
#include "game/play/oFechado2.h"
#include "game/play/oMonte.h"

namespace quabrix {

void oAberto2::onCreate(eng::World& w) {
    setMask(0, 0, 52, 52);
    depth = kProfundidadeMeta;
    sprite = w.sprite("sAberto2");
    usaVisualDoMundo(w, *this);
    // Without this registration a departing box would go unnoticed.
    contactWith(oMonte::typeId());
}

void oAberto2::onContact(eng::World& w, eng::Instance& other) { descobreMeta<oAberto2, oFechado2>(w, *this, other); }

} // namespace quabrix
