#include "game/common/game.h"
#include "game/records/records.h"

namespace quabrix {

// Touch every object type of this subsystem so layouts can name it.
void registerRecordsTypes() {
    oSeta::typeId();
    oFimFase::typeId();
}

} // namespace quabrix
