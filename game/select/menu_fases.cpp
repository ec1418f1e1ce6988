/*
 * Turns the scene name and the cursor's place into one level number, then has that level's button
 * open itself. A scene that is not a level page gives page 0, which ends the action.
 */
#include <charconv>
#include <string>
#include <string_view>

#include "game/select/oLevel.h"
#include "game/select/oMenuFasesNovo.h"
#include "game/select/select.h"

namespace quabrix {

int paginaDaCena(const std::string& sceneName) {
    constexpr std::string_view prefixo = "room_menu";
    std::string_view nome = sceneName;
    if (nome.substr(0, prefixo.size()) != prefixo) return 0;
    nome.remove_prefix(prefixo.size());
    // A leading zero is refused, so room_menu07 gives 0 and not 7.
    if (nome.empty() || nome.front() == '0') return 0;
    int k = 0;
    auto [end, err] = std::from_chars(nome.data(), nome.data() + nome.size(), k);
    // The number must fill the whole suffix: room_menu3b stops at the b and gives 0.
    if (err != std::errc() || end != nome.data() + nome.size() || k < 1 || k > 10) return 0;
    return k;
}

void scr_menu_fases(eng::World& w, oMenuFasesNovo& self) {
    const int pagina = paginaDaCena(w.sceneName());
    if (pagina == 0 || self.mpos < 0 || self.mpos > 9) return;
    // Page 3 with mpos 4 gives 10 * 2 + 4 + 1 = 25.
    const int nivel = 10 * (pagina - 1) + self.mpos + 1;
    // The button tells whether the level is locked; the save file is not read again.
    auto* botao = static_cast<oLevel*>(w.first(oLevel::typeOf(nivel)));
    if (!botao) return;
    botao->abre(w);
}

} // namespace quabrix
