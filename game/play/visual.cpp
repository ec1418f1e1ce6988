/*
 * Sets an instance's still frame from the current room: world 1 gives frame 0, and so does a room
 * with no positive level.
 */
#include "game/play/visual.h"

#include "game/shell/rooms.h"

namespace quabrix {

void usaVisualDoMundo(eng::World& w, eng::Instance& self) {
    const int level = levelOfRoom(w.sceneIndex());
    self.imageSpeed = 0;
    self.imageIndex = level > 0 ? worldOfLevel(level) - 1 : 0;
}

} // namespace quabrix
