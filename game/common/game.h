#pragma once
// Puts the whole game into a world: object types, the scene catalogue, settings.
#include <string>

#include "engine/core/world.h"

namespace quabrix {

struct GameConfig {
    std::string dataDir;        // data/: scene layouts, settings
};

// Each subsystem registers its object types, so layouts can name them.
void registerShellTypes();
void registerPlayTypes();
void registerRecordsTypes();
void registerSelectTypes();
void registerMenusTypes();

// Throws std::runtime_error with "file:line: what" when a layout or the settings are broken.
void installGame(eng::World& w, const GameConfig& config);

// The data folder of the source tree (tests) unless QUABRIX_DATA_DIR is set.
std::string defaultDataDir();

} // namespace quabrix
