// Level progress and the level achievements.
#include <string>

#include "engine/services/services.h"
#include "engine/storage/ini_file.h"
#include "game/records/records.h"

namespace quabrix {

namespace {
constexpr const char* kSave = "SaveGame.sav";
constexpr double faseAberta = 1;
// scr_posta_tempo_mundo compares stored states with a literal 2, so the two must change together.
constexpr double faseConcluida = 2;
}

const std::vector<ConquistaFase>& conquistasFase() {
    // Built once and kept for the whole run, so the row pointers handed out by conquistasDaFase
    // stay valid.
    static const std::vector<ConquistaFase> table = {
        {3, {"conquistaFase3"}},   {10, {"conquistaFase10"}}, {20, {"conquistaFase20"}},
        {30, {"conquistaFase30"}}, {40, {"conquistaFase40"}}, {50, {"conquistaFase50"}},
        {60, {"conquistaFase60"}}, {70, {"conquistaFase70"}}, {80, {"conquistaFase80"}},
        {90, {"conquistaFase90"}}, {100, {"conquistaFase100", "conquistaFinal"}},
    };
    return table;
}

const ConquistaFase* conquistasDaFase(int level) {
    for (const auto& row : conquistasFase())
        if (row.level == level) return &row;
    return nullptr;
}

int faseAtual(eng::World& w) {
    static const std::string prefix = "room_level";
    const std::string& name = w.sceneName();
    // The size test also refuses the bare prefix, which guarantees that name[prefix.size()] exists
    // in the final check.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    int n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        char c = name[i];
        // The bound on n stops a long run of digits before the multiplication can overflow an int.
        if (c < '0' || c > '9' || n > 1000) return 0;
        n = n * 10 + (c - '0');
    }
    // A leading zero is refused, so "room_level07" gives 0 while "room_level7" gives 7, and each
    // level has a single accepted name.
    return n >= 1 && n <= 100 && name[prefix.size()] != '0' ? n : 0;
}

void scr_passou_fase(eng::World& w) {
    int n = faseAtual(w);
    if (n == 0) return;
    const std::string key = "Level" + std::to_string(n);
    const std::string nextKey = "Level" + std::to_string(n + 1);
    double next = 0;
    {
        auto ini = w.storage().open(kSave);
        // The next level's state is read first so that replaying an old level does not lower a
        // completed successor from 2 back to 1.
        next = ini.readReal("Levels", nextKey, 0);
        ini.close();
    }
    {
        auto ini = w.storage().open(kSave);
        ini.writeReal("Levels", key, faseConcluida);
        if (next == 0) ini.writeReal("Levels", nextKey, faseAberta);
        ini.close();
    }
    // Nothing here remembers earlier posts, so completing the level again posts its achievements
    // again.
    if (const ConquistaFase* row = conquistasDaFase(n); row && w.services().available())
        for (const auto& c : row->conquistas) w.services().postAchievement(servicoId(w, c), 100);
}

} // namespace quabrix
