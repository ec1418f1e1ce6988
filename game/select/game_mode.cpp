// The actions of the game-mode screen, shared by its controls and its menu.
#include <string>

#include "engine/storage/ini_file.h"
#include "game/common/globals.h"
#include "game/play/modos.h"
#include "game/select/figuras.h"
#include "game/select/oChangePlayer.h"
#include "game/select/oMenuGameMode.h"
#include "game/select/select.h"
#include "game/shell/shell.h"

namespace quabrix {

namespace {
// Any value other than "menino", even an unknown one, becomes "menino", so the result is one of
// the two names figuraParada accepts.
std::string outroPersonagem(const std::string& p) { return p == "menino" ? "menina" : "menino"; }

void gravaPreferencia(eng::World& w, const char* chave, const std::string& valor) {
    auto ini = w.storage().open(kSaveGame);
    ini.writeString("preferencias", chave, valor);
    ini.close();
}
} // namespace

void alternaModoJogador(eng::World& w) {
    // Played before the mode is tried, so the click is heard even when the change is refused.
    scr_toca_efeito(w, "xClick");
    if (!scr_alterna_modo(w)) return;   // "twoPlayersTwo" cannot be left from here
    // Read after the switch, so it names the mode just entered.
    const std::string& modo = G(w).playerMode;
    if (modo == "twoPlayersOne") criaFiguras(w);
    if (modo == "onePlayer") removeFiguras(w);
}

void trocaPersonagens(eng::World& w) {
    scr_toca_efeito(w, "xClick");
    if (auto* troca = w.first<oChangePlayer>(); troca && troca->mostraTroca(w)) troca->imageIndex = 0;
    Globals& g = G(w);
    // Each player is flipped on its own instead of the two values being exchanged: "menino" and
    // "menina" trade places, but two players with the same character both change and remain equal.
    g.jogadorUm = outroPersonagem(g.jogadorUm);
    gravaPreferencia(w, "jogador_um", g.jogadorUm);
    g.jogadorDois = outroPersonagem(g.jogadorDois);
    gravaPreferencia(w, "jogador_dois", g.jogadorDois);
}

// The cases follow the positions of the menu's items. Continuing passes mundoAtual by reference,
// and scr_continua updates it unless a transition is already running.
void scr_menu_game_mode(eng::World& w, oMenuGameMode& self) {
    switch (self.mpos) {
    case 0: alternaModoJogador(w); break;
    case 1: trocaPersonagens(w); break;
    case 2: scr_continua(w, self.mundoAtual); break;
    default: break;
    }
}

} // namespace quabrix
