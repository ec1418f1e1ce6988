#pragma once
// What the play tests share: a harness with the game, a small level, and ways to look at it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/play.h"
#include "game/testing/fixture.h"
#include "game/testing/game_harness.h"

namespace quabrix {

constexpr double C = 52;   // one cell

class PlayTest : public ::testing::Test {
protected:
    QuabrixHarness h;

    void SetUp() override {
        // Every picture a player can show, so the tests can tell them apart.
        for (const char* nome : {"sPlayer", "sSombra"}) registraSprite(nome);
        for (const char* dona : {"", "2"}) {
            for (Pose p : {Pose::parado, Pose::andandoCima, Pose::andandoBaixo, Pose::andandoDireita,
                           Pose::andandoEsquerda, Pose::empurrandoCima, Pose::empurrandoBaixo,
                           Pose::empurrandoDireita, Pose::empurrandoEsquerda})
                registraSprite(nomeSpritePersonagem(*dona ? "menina" : "menino", p));
        }
    }

    void registraSprite(const std::string& nome) {
        if (h.sprites().find(nome) == eng::kNoSprite) h.sprites().add({nome, 4, 52, 52, 0, 0, 1, ""});
    }
    void registraSom(const std::string& nome, bool musica = false) {
        if (h.sounds().find(nome) == eng::kNoSound) h.sounds().add({nome, musica, musica ? 600000 : 500, ""});
    }
    // A music track playing, so the sound gate is open.
    void tocaMusica() { h.playLevelMusic(); }
    int vezesTocado(const std::string& nome) { return h.timesStarted(nome); }

    int entra(const std::vector<std::string>& grid) { return entraFaseTeste(h, grid); }
    int entra(const FaseTeste& f) { return entraFaseTeste(h, f); }

    eng::World& w() { return h.world(); }
    oPlayerArrows* p1() { return w().first<oPlayerArrows>(); }
    oPlayerArrows2* p2() { return w().first<oPlayerArrows2>(); }
    std::vector<oMonte*> caixas() { return w().all<oMonte>(); }
    eng::SpriteId sprite(const std::string& nome) { return h.sprites().find(nome); }
    eng::SpriteId pose(const std::string& personagem, Pose p) { return sprite(nomeSpritePersonagem(personagem, p)); }

    // Steps until the instance stands still on the grid (or gives up after a while).
    void assenta(int max = 200) {
        h.stepUntil([&] {
            for (eng::Instance* i : w().all(oMonte::typeId()))
                if (i->hspeed || i->vspeed) return false;
            for (eng::Instance* i : {static_cast<eng::Instance*>(p1()), static_cast<eng::Instance*>(p2())})
                if (i && (i->hspeed || i->vspeed || !eng::World::aligned(*i))) return false;
            return true;
        }, max);
        h.step();
    }
    // One move of a whole cell: the key held for one frame, then the walk runs out.
    void anda(eng::Key k) {
        h.tap(k);
        assenta();
    }
    int eventos(const std::string& acao) {
        int n = 0;
        for (const auto& e : h.analytics().events) n += e.action == acao;
        return n;
    }
    double ultimoValor(const std::string& acao) {
        double v = -1;
        for (const auto& e : h.analytics().events)
            if (e.action == acao) v = e.value;
        return v;
    }
};

// Where an instance stands, in cells.
inline std::pair<double, double> celula(const eng::Instance* i) { return {i->x / C, i->y / C}; }

} // namespace quabrix
