// The help and credits pictures over an open overlay, and their closing.
#include "game/common/globals.h"
#include "game/menus/menus.h"
#include "game/shell/por_nome.h"
#include "game/shell/shell.h"

namespace quabrix {

// Resolves names to types at run time. A name without a registered type is left out, so the list
// can be shorter than the table.
std::vector<eng::TypeId> objetosSobreposicao() {
    // The pause and its key buttons belong to play; named so either overlay works alone.
    static const char* const kNomes[] = {
        "oPause",      "oConfiguracoes",  "oSons",     "oIdioma",     "oContinuar",
        "oRecomecarPause", "oVoltarMenu", "oAjuda",    "oCreditos",   "oConquistas",
        "oRankings",   "oMenuPauseNovo",  "oMenuOptionsNovo"};
    std::vector<eng::TypeId> out;
    for (const char* n : kNomes)
        if (eng::TypeId t = tipoPorNome(n); t != eng::kNoType) out.push_back(t);
    return out;
}

// Puts the open overlay to sleep and lays the help or credits picture over it. Any type other than
// oTelaAjuda is handled as credits. The button pointers are taken before the suspension because
// their press counters are still needed afterwards.
void scr_abre_tela_info(eng::World& w, eng::TypeId picture) {
    const bool ajuda = picture == oTelaAjuda::typeId();
    scr_toca_efeito(w, "xClick");
    oAjuda* botaoAjuda = w.first<oAjuda>();
    oCreditos* botaoCreditos = w.first<oCreditos>();
    if (ajuda && botaoAjuda) botaoAjuda->imageIndex = 0;
    if (!ajuda && botaoCreditos) botaoCreditos->imageIndex = 0;

    // Remember exactly who goes to sleep, so closing wakes those and nothing else.
    std::vector<eng::InstanceId>& suspensos = G(w).sobreposicaoSuspensa;
    // The list is global because scr_fecha_tela_info consumes it later; leftovers from an earlier
    // opening must not be woken.
    suspensos.clear();
    for (eng::TypeId t : objetosSobreposicao()) {
        for (eng::Instance* i : w.all(t)) {
            suspensos.push_back(i->id());
            w.deactivate(*i);
        }
    }

    w.createType(picture, 0, 0);
    w.create<oFechar>(w.sceneWidth() - 75, 15);

    if (ajuda) {
        int semBotao = 0;
        scr_envia_evento(w, "button_press_help", botaoAjuda ? botaoAjuda->mPressedHelpCount : semBotao);
    } else {
        int semBotao = 0;
        scr_envia_evento(w, "button_press_credits", botaoCreditos ? botaoCreditos->mPressedCreditsCount : semBotao);
    }
}

// Reports a press of either back key and clears Backspace, so one press is not acted on twice.
bool teclaVoltarPressionada(eng::World& w) {
    eng::Keyboard& kb = w.keyboard();
    if (!kb.pressed(eng::Key::Backspace) && !kb.pressed(eng::Key::Escape)) return false;
    kb.clear(eng::Key::Backspace);
    return true;
}

void scr_fecha_tela_info(eng::World& w) {
    oFechar* fechar = w.first<oFechar>();
    if (fechar) fechar->imageIndex = 0;
    scr_toca_efeito(w, "xClick");
    w.destroyAll<oTelaAjuda>();
    w.destroyAll<oTelaCreditos>();
    std::vector<eng::InstanceId>& suspensos = G(w).sobreposicaoSuspensa;
    // Ids are stored rather than pointers, so an instance that vanished while the picture was open
    // is simply skipped.
    for (eng::InstanceId id : suspensos)
        if (eng::Instance* i = w.findSuspended(id)) w.activate(*i);
    suspensos.clear();
    if (fechar) w.destroy(*fechar);
}

} // namespace quabrix
