// Time leaderboards and play-time achievements. Scores are milliseconds in 64 bits: a
// 32-bit count would overflow after about 596 hours of play.
#include <cstdint>
#include <string>

#include "engine/services/services.h"
#include "engine/services/settings.h"
#include "engine/storage/ini_file.h"
#include "game/common/globals.h"
#include "game/records/records.h"

namespace quabrix {

namespace {
constexpr const char* kSave = "SaveGame.sav";

// A total play time in seconds and the role name of the achievement it earns.
struct ConquistaTempo {
    std::int64_t seconds;
    const char* conquista;
};
constexpr ConquistaTempo kConquistasTempo[] = {
    {1800, "conquistaMeiaHora"},
    {7200, "conquistaDuasHoras"},
    {18000, "conquistaCincoHoras"},
};

// Scores become milliseconds only here, so callers must pass seconds.
void postaPlacar(eng::World& w, const std::string& role, std::int64_t seconds) {
    if (w.services().available()) w.services().postScore(servicoId(w, role), seconds * 1000);
}
} // namespace

std::int64_t segundos(double stored) {
    // Twenty levels at this limit give 4.0e14 * 20 * 1000 = 8.0e18, below the 64-bit maximum of
    // about 9.22e18.
    constexpr double kMax = 4.0e14;   // twenty of these, in milliseconds, still fit in 64 bits
    // The negated comparison is also true for NaN, which becomes 0. Both limits must be applied
    // before the cast, since converting NaN or an out-of-range double to an integer is undefined.
    if (!(stored > -kMax)) return stored != stored ? 0 : static_cast<std::int64_t>(-kMax);
    if (stored > kMax) return static_cast<std::int64_t>(kMax);
    return static_cast<std::int64_t>(stored);
}

std::string servicoId(eng::World& w, const std::string& role) {
    // Without settings (bare test worlds) the role name stands for itself.
    const eng::Settings* settings = G(w).settings;
    return settings ? settings->getOr(role, role) : role;
}

void postaConquista(eng::World& w, const std::string& role) {
    if (w.services().available()) w.services().postAchievement(servicoId(w, role), 100);
}

void scr_posta_tempo_total(eng::World& w, std::int64_t totalTime) {
    postaPlacar(w, "rankingTempoTotal", totalTime);
    // The thresholds add up: a total of 7500 seconds posts the first two rows, not just the
    // highest one reached.
    for (const auto& c : kConquistasTempo)
        if (totalTime >= c.seconds) postaConquista(w, c.conquista);
}

// Reads the level states and times back from the save, so it must run after scr_passou_fase and
// after the clock's times are written.
void scr_posta_tempo_mundo(eng::World& w, std::int64_t totalTime) {
    const int n = faseAtual(w);
    if (n == 0) return;
    // Rounds up to worlds of twenty levels: level 20 gives 39 / 20 = 1 and level 21 gives 40 / 20
    // = 2, whose levels run from 21 to 40.
    const int mundo = (n + 19) / 20;
    const int ultima = 20 * mundo;
    double estadoUltima = 0, estadoFinal = 0;
    std::int64_t tempoMundo = 0;
    {
        auto ini = w.storage().open(kSave);
        estadoUltima = ini.readReal("Levels", "Level" + std::to_string(ultima), 0);
        estadoFinal = ini.readReal("Levels", "Level100", 0);
        // A level with no stored time adds 0, and each time is bounded before it is added.
        for (int f = ultima - 19; f <= ultima; ++f)
            tempoMundo += segundos(ini.readReal("Tempo", "room_level" + std::to_string(f), 0));
        ini.close();
    }
    // Tests the stored state, not the level just played, so replaying any level of a world whose
    // last level is completed posts its new sum.
    if (estadoUltima == 2) postaPlacar(w, "rankingMundo" + std::to_string(mundo), tempoMundo);
    if (estadoFinal == 2) postaPlacar(w, "rankingGeral", totalTime);
}

} // namespace quabrix
