// Reaching the exit: the level scene turns from play into the end screen in one handler.
#include "game/records/records.h"

namespace quabrix {

void scr_conclui_fase(eng::World&, eng::Instance&, const eng::Instance&) {}
void scr_conclui_fase(eng::World&, eng::Instance&) {}

} // namespace quabrix
