#pragma once
// The game's pictures, grouped by subject; each adds its sprites to the atlas.
#include <string>

#include "atlas.h"

namespace art {

void makeCharacters(Atlas& atlas);   // players, shadow, cover and final figures
void makeTiles(Atlas& atlas);        // play objects of the five worlds, scenery
void makeUi(Atlas& atlas);           // buttons, icons, highlights, text labels
void makeScreens(Atlas& atlas);      // full-screen pictures, logos, banners, level buttons
void makeIcon(const std::string& file);

// Shared by the groups: a character drawn into any box (used at 1x in play and large on the
// title).
enum class Facing { Front, Back, Right, Left };
enum class Pose { Stand, Walk, Push, Wave, Cheer };
struct Look { bool girl = false; };
// Draws the character with its feet at (cx, feet), k times the 52-pixel size; phase 0..1 runs
// one animation cycle.
void drawCharacter(Img& img, float cx, float feet, float k, Look look, Facing f, Pose p, float phase);

}  // namespace art
