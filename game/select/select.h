#pragma once
// Game setup and level select: the game-mode screen, Continue, the ten level-select pages,
// their cursor, level buttons and page arrows.
#include <string>

#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "game/select/oAvancaMundo.h"
#include "game/select/oChangePlayer.h"
#include "game/select/oContinueProgresso.h"
#include "game/select/oFaseOK.h"
#include "game/select/oGameMode.h"
#include "game/select/oJogadorDois.h"
#include "game/select/oJogadorUm.h"
#include "game/select/oLevel.h"
#include "game/select/oMenuFasesNovo.h"
#include "game/select/oMenuGameMode.h"
#include "game/select/oMundo1p1.h"
#include "game/select/oPlayerMode.h"
#include "game/select/oVoltaMundo.h"

namespace quabrix {

// Page 1..10 of a scene named room_menu1 .. room_menu10, else 0.
int paginaDaCena(const std::string& sceneName);

// Continue: posts the level achievements of every open or completed achievement level and
// requests the furthest open page. `mundoAtual` is the caller's field that keeps that page.
void scr_continua(eng::World& w, int& mundoAtual);

// The game-mode menu's action on its `mpos`: 0 mode toggle, 1 swap, 2 Continue.
void scr_menu_game_mode(eng::World& w, oMenuGameMode& self);

// The level-select cursor's action: opens the level under `mpos` unless it is locked.
void scr_menu_fases(eng::World& w, oMenuFasesNovo& self);

// The two actions shared by the game-mode controls and the game-mode menu.
void alternaModoJogador(eng::World& w);    // click, mode switch, figures follow
void trocaPersonagens(eng::World& w);      // click, swap both characters, both saved

// The level buttons oLevel1 .. oLevel100 share one implementation; this gives the type of
// level n (1..100), kNoType outside.
eng::TypeId oLevelType(int n);

} // namespace quabrix
