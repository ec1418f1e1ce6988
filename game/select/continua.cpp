#include <string>
#include <vector>

#include "engine/services/services.h"
#include "engine/storage/ini_file.h"
#include "game/records/records.h"
#include "game/select/select.h"
#include "game/shell/shell.h"

namespace quabrix {

void scr_continua(eng::World& w, int& mundoAtual) {
    if (transicaoEmCurso(w)) return;   // no achievements posted for a request that is dropped
    mundoAtual = scr_mundo_atual(w);

    const auto& tabela = conquistasFase();
    std::vector<double> valores;
    {
        auto ini = w.storage().open(kSaveGame);
        for (const ConquistaFase& linha : tabela)
            valores.push_back(ini.readReal("Levels", "Level" + std::to_string(linha.level), 0));
        ini.close();
    }
    // A row counts as soon as its level is open; the provider is asked once per row.
    for (std::size_t i = 0; i < tabela.size(); ++i) {
        if (valores[i] == 0) continue;
        if (!w.services().available()) continue;
        for (const std::string& papel : tabela[i].conquistas)
            w.services().postAchievement(servicoId(w, papel), 100);
    }
    scr_transicao(w, mundoAtual);
}

} // namespace quabrix
