#pragma once
// The game shell: scenes and their changes, the save file, the shared routines, gamepad
// set-up, the menu base, the language choice, the title, music and scenery.
// Other parts of the game include this one header.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/shell/easing.h"
#include "game/shell/gamepad.h"
#include "game/shell/oBotaoMenu.h"
#include "game/shell/oHitMenuNovo.h"
#include "game/shell/oMenu.h"
#include "game/shell/oMusica.h"
#include "game/shell/oPersonagemSubindo.h"
#include "game/shell/oTransicao.h"
#include "game/shell/oTransicaoSlide.h"
#include "game/shell/oTransicaoSlideVolta.h"
#include "game/shell/rooms.h"
#include "game/shell/scenery.h"

namespace eng {
class IniFile;
}

namespace quabrix {

// --- the save file ------------------------------------------------------------------------
inline constexpr const char* kSaveGame = "SaveGame.sav";
// The stored language: "ingles" unless the save holds exactly "portugues", so a damaged
// value can never leave the game without texts.
std::string leIdioma(const eng::IniFile& ini);

// Asks (in the current language) whether to reset the progress; yes runs scr_recomeca.
void scr_questao_recomeca(eng::World& w);
// Once the title intro is over: keeps the language and the four play-time totals, drops
// everything else from the save file, and goes to the game-mode scene.
void scr_recomeca(eng::World& w);

// --- scene changes ------------------------------------------------------------------------
// Fades to black and changes to `target`; a level gets its title card and a 2-second hold.
// Ignored while a fade or a page slide is already running.
void scr_transicao(eng::World& w, RoomIndex target);
// True while a change of scene is under way: a fade darkening, holding or clearing, or a
// page slide, even one that something has suspended. While it holds, every request for a
// change, and every overlay or screen that would suspend the scene, does nothing at all:
// no click, no saved value, no event, no key cleared.
bool transicaoEmCurso(eng::World& w);

// --- shared routines ----------------------------------------------------------------------
// The sound gate: the track in `musica` is playing and not paused.
bool scr_musica_tocando(eng::World& w);
// Plays an effect once at priority 1, only through the sound gate.
void scr_toca_efeito(eng::World& w, const std::string& sound);
// Music gain 0.3 while an overlay is open (flag 1), 1 otherwise, over fadeMs milliseconds.
void scr_ajusta_musica(eng::World& w, int flag, int fadeMs);
// The scene (4..13) of the furthest level-select page whose first level is not locked.
RoomIndex scr_mundo_atual(eng::World& w);
// Adds one to the button's press counter and sends the "ui_action" event with it.
void scr_envia_evento(eng::World& w, const std::string& action, int& counter);
// Stores the language (and "tutorial" = "false" on the first choice), sets `idioma` and
// counts the press: `counter` is the button's mPressedEnglishCount for "ingles" and its
// mPressedPortugueseCount for "portugues".
void scr_define_idioma(eng::World& w, const std::string& lingua, int& counter, bool primeiraEscolha);
// Depth -row - offset while the instance stands exactly on a grid row 0..9.
void scr_profundidade_linha(eng::Instance& self, int offset);

// --- title --------------------------------------------------------------------------------
// The title objects the exit screen's No activates again, in order (those registered).
std::vector<eng::TypeId> objetosTitulo();
// Suspends every instance but `caller` for the exit screen, noting what the title showed.
void suspendeTituloParaSaida(eng::World& w, eng::Instance& caller);
// Activates every type of objetosTitulo(), and whatever else of the title the exit screen
// put to sleep (its backdrop and scenery), but for the old hit areas and the music.
void ativaObjetosTitulo(eng::World& w);

// --- language choice ----------------------------------------------------------------------
class oMenuIdiomaNovo;
void scr_menu_idioma(eng::World& w, oMenuIdiomaNovo& self);

// Start-up code of the shell's scenes (logo, language choice, title); empty for the others.
void shellSceneStartup(eng::World& w, RoomIndex index);

} // namespace quabrix
