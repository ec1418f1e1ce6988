/*
 * Sets up the second look's uncovered tile, which cobreMeta replaces with an oAberto2 under an
 * aligned box.
 */
#include "game/play/oFechado2.h"

#include "game/play/visual.h"

#include "game/play/metas.h"
#include "game/play/oAberto2.h"
#include "game/play/oMonte.h"

namespace quabrix {

void oFechado2::onCreate(eng::World& w) {
    setMask(0, 0, 52, 52);
    depth = kProfundidadeMeta;
    sprite = w.sprite("sFechado2");
    usaVisualDoMundo(w, *this);
    contactWith(oMonte::typeId());
}

// The type arguments keep the swap and the count within this look.
void oFechado2::onContact(eng::World& w, eng::Instance& other) { cobreMeta<oFechado2, oAberto2>(w, *this, other); }

} // namespace quabrix
