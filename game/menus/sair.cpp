// The exit screen of the title: opening it, and its three actions.
#include "engine/storage/ini_file.h"
#include "game/common/globals.h"
#include "game/menus/menus.h"
#include "game/shell/shell.h"

namespace quabrix {

// Suspends the title and builds the exit screen on top. The Backspace press is cleared before the
// passaTela test, so it is used up even when the screen does not open. The caller is put to sleep
// last; acaoVoltaSaida later wakes the title.
void scr_sair(eng::World& w, eng::Instance& caller) {
    if (transicaoEmCurso(w)) return;   // it would put the fade to sleep under it
    w.keyboard().clear(eng::Key::Backspace);
    if (G(w).passaTela != 1) return;
    suspendeTituloParaSaida(w, caller);
    w.create<oTelaSair>(0, 0);
    w.create<oConfirmaVoltar>(w.sceneWidth() - 75, 15);
    w.deactivate(caller);
}

void acaoAvaliar(eng::World& w, eng::Instance& performer) {
    oAvaliar* botao = w.first<oAvaliar>();
    if (botao) botao->imageIndex = 0;
    {
        // The flag is saved before the page is requested, so the game counts as rated even if the
        // page does not open.
        auto ini = w.storage().open(kSaveGame);
        ini.writeString("preferencias", "qualificacao", "true");
        ini.close();
    }
    abrePaginaDoAjuste(w, "storePage");
    int semBotao = 0;
    scr_envia_evento(w, "button_press_rate", botao ? botao->mPressedRateCount : semBotao);
    // The thank-you screen is created after everything else is put to sleep, so it stays active.
    // The performer is spared because it is still running this action, and goes last.
    w.deactivateAllBut(performer);
    w.create<oTelaObrigado>(0, 0);
    w.destroy(performer);
}

void acaoConfirmaSaida(eng::World& w) {
    oConfirma* botao = w.first<oConfirma>();
    if (botao) botao->imageIndex = 0;
    int semBotao = 0;
    scr_envia_evento(w, "button_press_confirma_saida", botao ? botao->mPressedConfirmaSaidaCount : semBotao);
    w.log().write("Apertou o botão de confirmação de saída");
    w.endProgram();
}

void acaoVoltaSaida(eng::World& w) {
    oConfirmaVoltar* voltar = w.first<oConfirmaVoltar>();
    if (voltar) voltar->imageIndex = 0;
    scr_toca_efeito(w, "xClick");
    w.destroyAll<oTelaSair>();
    w.destroyAll<oAvaliar>();
    w.destroyAll<oConfirma>();
    w.destroyAll<oMenuSair>();
    ativaObjetosTitulo(w);
    if (voltar) w.destroy(*voltar);
}

void scr_menu_sair(eng::World& w, oMenuSair& self) {
    // Guards the vector index below. Position 1 is "confirma" in the unrated menu but "volta" in
    // the rated one, hence the choice by name. Two of the actions destroy this menu, so nothing
    // may use self or item after them.
    if (self.mpos < 0 || self.mpos >= self.itemCount()) return;
    const std::string& item = self.menu[static_cast<std::size_t>(self.mpos)];
    if (item == "avaliar") acaoAvaliar(w, self);
    else if (item == "confirma") acaoConfirmaSaida(w);
    else if (item == "volta") acaoVoltaSaida(w);
}

} // namespace quabrix
