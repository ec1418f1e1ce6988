// Reaching the exit: the level scene turns from play into the end screen in one handler.
#include <string>

#include "engine/storage/ini_file.h"
#include "game/common/globals.h"
#include "game/play/play.h"
#include "game/records/oProximo.h"
#include "game/records/oSubmit.h"
#include "game/records/records.h"
#include "game/shell/shell.h"

namespace quabrix {

namespace {

// Saves the clock as it stood at its last counted second; returns the total in seconds.
std::int64_t guardaTempos(eng::World& w, const oClock& clock) {
    auto ini = w.storage().open(kSaveGame);
    ini.writeReal("Tempo", "Segundos", clock.seconds);
    ini.writeReal("Tempo", "Minutos", clock.minutes);
    ini.writeReal("Tempo", "Horas", clock.hours);
    ini.writeReal("Tempo", "Total", clock.totalTime);
    // Always this attempt's time, also when an earlier one was faster.
    ini.writeReal("Tempo", w.sceneName(), clock.levelTime);
    ini.close();
    return segundos(clock.totalTime);
}

} // namespace

void scr_conclui_fase(eng::World& w, eng::Instance& player, const eng::Instance& exit) {
    // An exit off the grid is scenery, not a way out. The player may still be mid-move.
    if (!eng::World::aligned(exit)) return;
    Globals& g = G(w);
    // The level's progress and its times reach the disk in one write of the save, made
    // before the services file is written: a kill at any moment keeps both or neither.
    const eng::StorageBatch umaGravacao(w.storage(), kSaveGame);

    g.gameOver = 1;
    w.create<oFimFase>(w.sceneWidth() / 2.0, w.sceneHeight() / 2.0);
    scr_passou_fase(w);
    g.contaTempo = 0;
    scr_limpa_teclas_movimento(w, false, false);

    std::int64_t totalTime = 0;
    if (const oClock* clock = w.first<oClock>()) {
        totalTime = guardaTempos(w, *clock);
        w.log().write("Tempo total em milissegundos: " + std::to_string(totalTime * 1000));
        scr_posta_tempo_total(w, totalTime);
    }

    if (JogadorComum* j = comoJogador(player); j && j->tocaSomFinal == 0 && scr_musica_tocando(w)) {
        scr_toca_efeito(w, "xFimFase");
        j->tocaSomFinal = 1;
    }

    w.destroyAll<oSeta>();

    if (w.sceneName() == "room_level100") w.create<oSubmit>(0, 0);
    else w.create<oProximo>(0, 0);
    w.create<oRecomecarPause>(0, 0);
    w.create<oVoltarMenu>(0, 0);

    // Keys held at the exit are forgotten, with no release sent for them.
    scr_limpa_teclas_movimento(w, true, false);

    if (player.is<oPlayerArrows>()) w.destroyAll<oPlayerArrows2>();
    else if (player.is<oPlayerArrows2>()) w.destroyAll<oPlayerArrows>();
    w.destroy(player);

    scr_posta_tempo_mundo(w, totalTime);
}

void scr_conclui_fase(eng::World& w, eng::Instance& player) {
    for (eng::Instance* exit : w.all(oSaidaFase::typeId())) {
        if (!player.alive()) return;
        if (eng::World::aligned(*exit) && w.overlaps(player, *exit)) {
            scr_conclui_fase(w, player, *exit);
            return;
        }
    }
}

} // namespace quabrix
