// The first-run language choice: the action routine and the choice a flag makes.
#include "game/shell/language.h"

#include "game/shell/oIngles.h"
#include "game/shell/oMenuIdiomaNovo.h"
#include "game/shell/oPortugues.h"
#include "game/shell/shell.h"

namespace quabrix {

void escolheIdioma(eng::World& w, eng::Instance& flag, const std::string& lingua, int& counter) {
    flag.imageIndex = 0;
    // Chosen once: a second choice during the fade would save and count a language for nothing.
    if (transicaoEmCurso(w)) return;
    // The only click of the game that sounds without the gate: no music plays yet.
    w.audio().play("xClick", 1, false);
    scr_define_idioma(w, lingua, counter, true);
    scr_transicao(w, rooms::titulo);
}

void scr_menu_idioma(eng::World& w, oMenuIdiomaNovo& self) {
    if (self.mpos == oIngles::kItem) {
        if (auto* f = w.first<oIngles>()) f->perform(w);
    } else if (self.mpos == oPortugues::kItem) {
        if (auto* f = w.first<oPortugues>()) f->perform(w);
    }
}

} // namespace quabrix
