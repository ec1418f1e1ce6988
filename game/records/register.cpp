#include "game/common/game.h"
#include "game/records/oMenuFimFaseNovo.h"
#include "game/records/oProximo.h"
#include "game/records/oSubmit.h"
#include "game/records/records.h"

namespace quabrix {

// Touch every object type of this subsystem so layouts can name it.
void registerRecordsTypes() {
    oSeta::typeId();
    oFimFase::typeId();
    oMenuFimFaseNovo::typeId();
    oProximo::typeId();
    oSubmit::typeId();
}

} // namespace quabrix
