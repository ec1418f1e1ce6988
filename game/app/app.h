#pragma once
// The quabrix program: finds its data, opens the window, installs the game and runs it.
#include <string>

#include "game/app/command_line.h"

namespace quabrix::app {

struct Folders {
    std::string data;     // scene layouts, settings
    std::string assets;   // generated art, sound and their manifests
};

// QUABRIX_DATA_DIR / QUABRIX_ASSET_DIR when set, else the installed share/quabrix beside
// the program's bin folder, else the build tree the program was built in.
Folders findFolders();

// The exit status: 0 done, 1 cannot start, 2 damaged game data.
int run(const CommandLine& cl);

} // namespace quabrix::app
