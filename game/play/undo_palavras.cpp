// The compact step words of the undo histories.
#include "game/play/undo.h"

namespace quabrix {

// Returns string literals, so the pointer stays valid for the whole run and needs no release.
const char* palavra(DirecaoPasso d) {
    switch (d) {
    case DirecaoPasso::inicio: return "inicio";
    case DirecaoPasso::cima: return "cima";
    case DirecaoPasso::baixo: return "baixo";
    case DirecaoPasso::esquerda: return "esquerda";
    case DirecaoPasso::direita: return "direita";
    case DirecaoPasso::parada: return "parada";
    }
    // Reached only by a value outside the enumerators, which then reads like a step without
    // movement.
    return "parada";
}

DirecaoPasso PalavrasPasso::get(int passo) const {
    // Step 0 never reaches the map, because set refuses it.
    if (passo == 0) return DirecaoPasso::inicio;
    auto it = moveu_.find(passo);
    return it == moveu_.end() ? DirecaoPasso::parada : it->second;
}

void PalavrasPasso::set(int passo, DirecaoPasso d) {
    if (passo <= 0) return;   // entry 0 is always where the player started
    // Erasing makes absence the only form of "parada", so ultimoMovimentoAte can take any key it
    // finds as a real move.
    if (d == DirecaoPasso::parada || d == DirecaoPasso::inicio) moveu_.erase(passo);
    else moveu_[passo] = d;
}

void PalavrasPasso::esqueceDesde(int passo) { moveu_.erase(moveu_.lower_bound(passo), moveu_.end()); }

int PalavrasPasso::ultimoMovimentoAte(int passo) const {
    // Finds the first key past passo, so the answer is the one before it: with keys 2 and 5, passo
    // 4 lands on 5 and steps back to 2, while passo 1 lands on begin and gives 0.
    auto it = moveu_.upper_bound(passo);
    if (it == moveu_.begin()) return 0;
    --it;
    return it->first;
}

DirecaoPasso TabelaCaixas::get(std::size_t linha, int passo) const {
    if (linha >= passos.size()) return passo == 0 ? DirecaoPasso::inicio : DirecaoPasso::parada;
    return passos[linha].get(passo);
}

void TabelaCaixas::set(std::size_t linha, int passo, DirecaoPasso d) {
    // Rows skipped over are created with empty histories.
    if (linha >= passos.size()) passos.resize(linha + 1);
    passos[linha].set(passo, d);
}

} // namespace quabrix
