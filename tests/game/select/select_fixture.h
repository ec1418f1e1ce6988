#pragma once
// A game harness for the game-mode screen and the level-select pages: the pictures and
// sounds these screens need are there even without the generated art, and the music can
// be switched on or off as the sound switch leaves it.
#include <gtest/gtest.h>

#include <string>

#include "game/select/oLevel.h"
#include "game/select/select.h"
#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix::testing {

class SelectTest : public ::testing::Test {
protected:
    QuabrixHarness h;

    void SetUp() override {
        // Sizes follow the places the screens use; generated art, when present, wins.
        picture("sGameMode", 2, 832, 520);
        picture("sPlayerMode", 3, 70, 70);
        picture("sChangePlayer", 2, 70, 70);
        picture("sContinueProgresso", 2, 230, 60);
        picture("sPlayer", 4, 52, 52);
        picture("sPlayer2", 4, 52, 52);
        picture("sSelecionaConquistas", 1, 70, 70);
        picture("sSelecionaMenu", 5, 230, 60);
        picture("sMundo1p1", 2, 832, 520);
        picture("sSelecionaFase", 1, 104, 104);
        picture("sBlock", 1, 104, 104);
        picture("sFaseOK", 1, 104, 104);
        picture("sCoroaFinal", 1, 104, 104);
        for (int n = 1; n <= 100; ++n) picture("sLevel" + std::to_string(n), 1, 104, 104);
        picture("sAvancaMundo", 2, 52, 52);
        picture("sVoltaMundo", 2, 52, 52);
        sound("xClick", false);
        sound("xMusicaTitulo", true);
        sound("xMusicaMenu", true);
    }

    eng::World& w() { return h.world(); }

    void picture(const std::string& name, int frames, int width, int height) {
        if (h.sprites().find(name) >= 0) return;
        h.sprites().add({name, frames, width, height, 0, 0, frames, ""});
    }
    void sound(const std::string& name, bool music) {
        if (h.sounds().find(name) >= 0) return;
        h.sounds().add({name, music, music ? 600000 : 200, ""});
    }

    void setLevel(int n, double value) { h.setSaveReal("SaveGame.sav", "Levels", "Level" + std::to_string(n), value); }
    std::string pref(const std::string& key) { return h.saveString("SaveGame.sav", "preferencias", key, "<none>"); }

    // Enters a scene and runs its first frame.
    void enter(int scene) {
        h.enterScene(scene);
        h.step();
    }

    // The menu music as a page would find it, arriving from another screen: playing, or
    // paused by the sound switch. Call before entering the scene.
    void musicPlaying() {
        Globals& g = h.g();
        eng::SoundId m = w().sound("xMusicaMenu");
        g.comeca = 0;   // not the first scene of the run
        g.musica = m;
        g.musicaAtual = "xMusicaMenu";
        if (!w().audio().isPlaying(m)) w().audio().play(m, 10, true);
        w().audio().resumeAll();
        ASSERT_TRUE(scr_musica_tocando(w()));
    }
    void musicSwitchedOff() {
        musicPlaying();
        w().audio().pauseAll();
        ASSERT_FALSE(scr_musica_tocando(w()));
    }
    int clicks() {
        eng::SoundId c = w().sound("xClick");
        int n = 0;
        for (const auto& s : h.audioBackend().started) n += s.sound == c;
        return n;
    }

    // A scene change asked for through the fade.
    bool fadeTo(int scene) { return w().exists<oTransicao>() && h.g().targetRoom == scene; }
    bool anyFade() { return w().exists<oTransicao>(); }

    oLevel* level(int n) { return static_cast<oLevel*>(w().first(oLevelType(n))); }

    static double midX(const eng::Instance& i) { return i.box().x + i.box().w / 2; }
    static double midY(const eng::Instance& i) { return i.box().y + i.box().h / 2; }
    void clickOn(const eng::Instance& i) { h.clickAt(midX(i), midY(i)); }
    void pointTo(const eng::Instance& i) {
        h.mouseAt(midX(i), midY(i));
        h.step();
    }
    void pointAway() {
        h.mouseAt(-100, -100);
        h.step();
    }

    // Sprite calls of the last frame with this picture.
    std::vector<eng::DrawCall> drawn(const std::string& spriteName, bool overlay) {
        std::vector<eng::DrawCall> out;
        eng::SpriteId s = w().sprite(spriteName);
        for (const auto& c : h.canvas().lastFrame())
            if (c.kind == eng::DrawCall::Sprite && c.sprite == s && c.overlay == overlay) out.push_back(c);
        return out;
    }
};

} // namespace quabrix::testing
