#pragma once
// What the end-of-level tests share: the game, a small level with its exit, and sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/play.h"
#include "game/records/oMenuFimFaseNovo.h"
#include "game/records/oProximo.h"
#include "game/records/oSubmit.h"
#include "game/records/records.h"
#include "game/testing/fixture.h"
#include "game/testing/game_harness.h"

namespace quabrix {

// Player 1 one cell left of the exit; the exit is on the grid.
inline const std::vector<std::string> kSaidaAoLado = {
    "#####",
    "#@X-#",
    "#####",
};

class RecordsTest : public ::testing::Test {
protected:
    QuabrixHarness h;

    eng::World& w() { return h.world(); }

    int entra(const std::vector<std::string>& grid, const std::string& nome = "room_level1") {
        FaseTeste f;
        f.grid = grid;
        f.nome = nome;
        return entraFaseTeste(h, f);
    }
    int entra(const FaseTeste& f) { return entraFaseTeste(h, f); }

    // Player 1 walks right into the exit beside it; the completion runs on the first frame
    // of overlap.
    void andaParaSaida() {
        h.keyDown(eng::Key::D);
        h.step();
        h.keyUp(eng::Key::D);
        h.step();
    }

    void registraSom(const std::string& nome, bool musica = false) {
        if (h.sounds().find(nome) == eng::kNoSound) h.sounds().add({nome, musica, musica ? 600000 : 500, ""});
    }
    // A music track playing, so the sound gate is open.
    void tocaMusica() { h.playLevelMusic(); }
    int vezesTocado(const std::string& nome) { return h.timesStarted(nome); }

    double tempo(const std::string& key) { return h.saveReal("SaveGame.sav", "Tempo", key, -1); }
    double fase(int n) { return h.saveReal("SaveGame.sav", "Levels", "Level" + std::to_string(n), -1); }
};

} // namespace quabrix
