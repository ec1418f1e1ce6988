#pragma once
// The level files of a scene folder and the stored solutions, as the tools read them.

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/layout/layout.h"
#include "game/layouts/level_rules.h"
#include "game/layouts/solutions.h"

namespace quabrix::levels {

eng::Legend loadLegend(const std::string& sceneDir);   // <dir>/legend.txt; throws eng::LayoutFileError

std::string levelPath(const std::string& sceneDir, int level);   // <dir>/room_levelN.txt

// Parses level N, checks that it names its scene room_levelN and keeps every level rule.
std::variant<LevelGrid, eng::LayoutError> loadLevel(const std::string& sceneDir, int level, const eng::Legend& legend);
std::variant<LevelGrid, eng::LayoutError> parseLevel(const std::string& text, const std::string& file,
                                                     const eng::Legend& legend, const std::string& sceneName);

using quabrix::readSolutions;
using quabrix::writeSolutions;

// The playable part of a level written out the same way whichever of the eight turns and
// mirror images it is seen in: equal texts mean one level repeats the other.
std::string canonicalShape(const LevelGrid& level);

// What the view draws over a level, with the room each needs kept clear of the level's
// floor, goal tiles, gate and exits: half a cell around the corner buttons (keys H, P, T and
// Enter, the pause sign drawn under Enter), a few pixels around the arrows and undo squares.
struct ScreenButton {
    ScreenRect rect;
    int margin;
    const char* name;
};
std::vector<ScreenButton> screenButtons(int viewWidth, int viewHeight);

// The first cell a player could stand on (or the gate, a goal tile, an exit) that comes
// within a button's margin, as a message; empty when every button stands clear.
std::string buttonClearance(const LevelGrid& level);

}  // namespace quabrix::levels
