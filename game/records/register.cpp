#include "game/common/game.h"

namespace quabrix {

// Touch every object type of this subsystem so layouts can name it.
void registerRecordsTypes() {}

} // namespace quabrix
