// The share link offered after the last level.
#include "game/records/records.h"

namespace quabrix {

std::string linkCompartilha(eng::World&) { return {}; }
void scr_compartilha(eng::World&) {}
void scr_menu_fim_fase(eng::World&, int) {}

} // namespace quabrix
