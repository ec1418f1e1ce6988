#include "game/common/game.h"

#include <cstdlib>

namespace quabrix {

std::string defaultDataDir() {
    if (const char* env = std::getenv("QUABRIX_DATA_DIR")) return env;
    return QUABRIX_DATA_DIR_DEFAULT;
}

} // namespace quabrix
