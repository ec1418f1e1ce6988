#pragma once
// The scene catalogue: 117 scenes addressed by index, with the names other code compares.
#include <string>

namespace quabrix {

using RoomIndex = int;

namespace rooms {
constexpr RoomIndex intro = 0;       // logo screen, first scene of every run
constexpr RoomIndex idioma = 1;      // first-run language choice
constexpr RoomIndex titulo = 2;      // title and main menu
constexpr RoomIndex modo = 3;        // game mode
constexpr RoomIndex menu1 = 4;       // level-select page K is scene K + 3
constexpr RoomIndex menu10 = 13;
constexpr RoomIndex tutorial = 14;
constexpr RoomIndex level1 = 17;     // level N is scene N + 16
constexpr RoomIndex level100 = 116;
constexpr int count = 117;
} // namespace rooms

// "room_intro", "room_menu3", "room_level42" ...; scenes 15 and 16 have no name (empty).
std::string roomName(RoomIndex index);
bool isLevelRoom(RoomIndex index);
// The level of a level scene (1..100), 0 for any other scene.
int levelOfRoom(RoomIndex index);
// World 1..5 of level 1..100.
int worldOfLevel(int level);

} // namespace quabrix
