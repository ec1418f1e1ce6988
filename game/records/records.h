#pragma once
// Level completion and records: progress, play times, boards and achievements, and the
// end of a level (banner, exit arrow, end-of-level menu and buttons).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/records/oFimFase.h"
#include "game/records/oSeta.h"

namespace quabrix {

// The whole handler of a player touching the level exit. The first form is for a contact
// handler that knows the exit it touched; the second looks for an exit the player overlaps.
// Nothing happens unless that exit stands on the grid.
void scr_conclui_fase(eng::World& w, eng::Instance& player, const eng::Instance& exit);
void scr_conclui_fase(eng::World& w, eng::Instance& player);

// Stores the current level as completed and opens the next one; posts its achievements.
void scr_passou_fase(eng::World& w);

// The achievements earned by completing a level, by role name (identifiers are settings).
struct ConquistaFase {
    int level;
    std::vector<std::string> conquistas;   // posted in this order
};
const std::vector<ConquistaFase>& conquistasFase();
// The row of a level, or nullptr when it has none.
const ConquistaFase* conquistasDaFase(int level);

// The total-time board and the play-time achievements.
void scr_posta_tempo_total(eng::World& w, std::int64_t totalTime);
// The board of the current level's world once its last level is completed, and the overall
// board once level 100 is; totalTime is the total play time in seconds.
void scr_posta_tempo_mundo(eng::World& w, std::int64_t totalTime);

// A stored count of seconds as a whole number, bounded so scores in milliseconds cannot overflow.
std::int64_t segundos(double stored);
// Posts one achievement (role name) at 100 % when the provider is available.
void postaConquista(eng::World& w, const std::string& role);
// The provider's identifier of a board or achievement role, from the build's settings.
std::string servicoId(eng::World& w, const std::string& role);

// The level number of the current scene ("room_level" + N), or 0 outside the levels.
int faseAtual(eng::World& w);

// The share link after the last level, in the current language; opened by scr_compartilha.
std::string linkCompartilha(eng::World& w);
// Opens the share link and counts it on the Share button (when one exists).
void scr_compartilha(eng::World& w);

// The action routine of the end-of-level menu, for its selected item.
void scr_menu_fim_fase(eng::World& w, int mpos);

} // namespace quabrix
