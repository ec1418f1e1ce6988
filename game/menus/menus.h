#pragma once
// Menus and screens: the title's main menu and exit screen with rating, the six overlay
// buttons, the title options overlay, the pause menu, and the help, credits and tutorial
// pictures. Other parts of the game include this one header.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/menus/oAjuda.h"
#include "game/menus/oAvaliar.h"
#include "game/menus/oConfiguracoes.h"
#include "game/menus/oConfirma.h"
#include "game/menus/oConfirmaVoltar.h"
#include "game/menus/oConquistas.h"
#include "game/menus/oCreditos.h"
#include "game/menus/oFacebook.h"
#include "game/menus/oFechar.h"
#include "game/menus/oGooglePlus.h"
#include "game/menus/oIdioma.h"
#include "game/menus/oMenuNovo.h"
#include "game/menus/oMenuOptionsNovo.h"
#include "game/menus/oMenuPauseNovo.h"
#include "game/menus/oMenuSair.h"
#include "game/menus/oRankings.h"
#include "game/menus/oSons.h"
#include "game/menus/oTelaAjuda.h"
#include "game/menus/oTelaCreditos.h"
#include "game/menus/oTelaObrigado.h"
#include "game/menus/oTelaSair.h"
#include "game/menus/oTelaTutorial.h"

namespace quabrix {

// --- main menu ----------------------------------------------------------------------------
// Opens in the system browser the address kept under `chave` in the build's settings (the
// social pages, the store page); a missing one is logged and skipped.
void abrePaginaDoAjuste(eng::World& w, const std::string& chave);
// Performs item `mpos` of the main menu's layout.
void scr_menu(eng::World& w, oMenuNovo& self);

// --- exit screen --------------------------------------------------------------------------
// Opens the exit screen once the title intro is over; `caller` (the main menu or the title
// logo) is suspended last, after everything else.
void scr_sair(eng::World& w, eng::Instance& caller);
// Performs item `mpos` of the exit screen's menu.
void scr_menu_sair(eng::World& w, oMenuSair& self);
// The three actions of the exit screen. Rate and Yes make no click (their buttons click on
// the press); No clicks. `performer` is the button released, or the menu.
void acaoAvaliar(eng::World& w, eng::Instance& performer);
void acaoConfirmaSaida(eng::World& w);
void acaoVoltaSaida(eng::World& w);

// --- overlays -----------------------------------------------------------------------------
// Performs the highlighted button of the title options overlay.
void scr_menu_options(eng::World& w, oMenuOptionsNovo& self);
// Performs the selected control of the pause overlay.
void scr_menu_pause(eng::World& w, oMenuPauseNovo& self);

// --- help and credits pictures ------------------------------------------------------------
// The types suspended while a help or credits picture is shown (those registered).
std::vector<eng::TypeId> objetosSobreposicao();
// Opens oTelaAjuda or oTelaCreditos over the open overlay, with the close icon.
void scr_abre_tela_info(eng::World& w, eng::TypeId picture);
// Closes the picture and brings back exactly what the opening suspended.
void scr_fecha_tela_info(eng::World& w);

// The keyboard's gamepad B where only B and the pointer used to lead out (the options
// overlay, the help and credits pictures): Backspace or Escape went down in this frame.
// Taking it clears Backspace, so the screen woken beneath does not read it as its own.
bool teclaVoltarPressionada(eng::World& w);

} // namespace quabrix
