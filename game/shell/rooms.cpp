/*
 * Turns scene indices into names, levels and worlds by arithmetic on the ranges in the catalogue,
 * so moving a range means changing the offsets 3 and 16 here too.
 */
#include "game/shell/rooms.h"

namespace quabrix {

std::string roomName(RoomIndex index) {
    switch (index) {
    case rooms::intro: return "room_intro";
    case rooms::idioma: return "room_idioma";
    case rooms::titulo: return "room_titulo";
    case rooms::modo: return "room_modo";
    case rooms::tutorial: return "room_tutorial";
    default: break;
    }
    if (index >= rooms::menu1 && index <= rooms::menu10) return "room_menu" + std::to_string(index - 3);
    if (isLevelRoom(index)) return "room_level" + std::to_string(levelOfRoom(index));
    return {};
}

bool isLevelRoom(RoomIndex index) { return index >= rooms::level1 && index <= rooms::level100; }

int levelOfRoom(RoomIndex index) { return isLevelRoom(index) ? index - 16 : 0; }

// Integer division rounds up: level 20 gives 39 / 20 = 1, level 21 gives 40 / 20 = 2.
int worldOfLevel(int level) { return (level + 19) / 20; }

} // namespace quabrix
