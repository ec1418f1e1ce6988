#pragma once
// A level grid from rows of the layout's characters, read through the game's own legend.

#include <string>
#include <variant>
#include <vector>

#include "tools/solver/level_files.h"

namespace quabrix::testing {

inline LevelGrid gridOf(const std::vector<std::string>& rows) {
    std::string text = "scene s\ngrid\n";
    for (const auto& r : rows) text += r + "\n";
    text += "end\n";
    const auto legend = levels::loadLegend(QUABRIX_DATA_DIR "/scenes");
    auto layout = std::get<eng::Layout>(eng::parseLayout(text, legend, "t"));
    return std::get<LevelGrid>(buildLevelGrid(layout, "t"));
}

}  // namespace quabrix::testing
