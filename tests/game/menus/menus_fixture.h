/*
 * Runs the game through a harness and drives it frame by frame. SetUp registers pictures, sounds
 * and a pad before a scene is entered; title() or level() then brings the game to a known state,
 * and openPause() goes on from level(). The input helpers change keys, pad or mouse and step the
 * harness, so their effect can be checked as soon as they return. The readers at the end look at
 * what the harness holds and run no frame themselves.
 */
#pragma once
// What the menu tests share: the game with the pictures and sounds the menus use (generated
// art wins when present), the title reached with its menu live, a small level, and ways to
// read the events, the sounds and the drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/settings.h"
#include "game/menus/menus.h"
#include "game/shell/oTitulo.h"
#include "game/play/play.h"
#include "game/shell/shell.h"
#include "game/testing/fixture.h"
#include "game/testing/game_harness.h"

namespace quabrix::testing {

constexpr int kPad = 1;   // the pad every menu reads off Windows

class MenusTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so save, counters and recorded sounds
    // do not carry over from one test to the next.
    QuabrixHarness h;

    void SetUp() override {
        picture("sTitulo", 65, 560, 180);
        for (const char* s : {"sTextoJogar", "sTextoContinuar", "sTextoNovoJogo", "sTextoOpcoes", "sTextoSair",
                              "sHitMenuNovo", "sContinuar", "sRecomecarPause", "sVoltarMenu"})
            picture(s, 4, 226, 50);
        for (const char* s : {"sGooglePlus", "sFacebook", "sAvaliar", "sConfirma", "sConfirmaVoltar", "sFechar",
                              "sConquistas", "sRankings", "sConfiguracoes", "sSelecionaConquistas"})
            picture(s, 2, 70, 70);
        for (const char* s : {"sAjuda", "sCreditos"}) picture(s, 2, 110, 110);
        for (const char* s : {"sSons", "sIdioma"}) picture(s, 2, 122, 70);
        for (const char* s : {"sSelecionaMenu", "sSelecionaAjuda", "sSelecionaSom", "sBarraPause", "sJogoPausado",
                              "sTextoConfiguracoes", "sPause"})
            picture(s, 5, 100, 100);
        for (const char* s : {"sTelaSair", "sTelaObrigado", "sTelaAjuda", "sTelaCreditos", "sTelaTutorial"})
            picture(s, 6, 832, 520);
        for (const char* s : {"sPlayer", "sPlayer2", "sSombra"}) picture(s, 4, 52, 52);
        for (const char* s : {"xMusicaTitulo", "xMusicaMenu", "xMusicaFase1", "xMusicaFase2", "xMusicaFase3"})
            sound(s, true);
        for (const char* s : {"xClick", "xPause", "xAbriu", "xFimFase"}) sound(s, false);
        h.padConnect(kPad);
    }

    eng::World& w() { return h.world(); }
    void picture(const std::string& name, int frames, int width, int height) {
        // A picture already registered under this name is kept, so real art is not replaced and no
        // name is added twice. Tests must therefore not lean on the plain sizes more than they
        // need to.
        if (h.sprites().find(name) >= 0) return;
        h.sprites().add({name, frames, width, height, 0, 0, frames, ""});
    }
    void sound(const std::string& name, bool music) {
        if (h.sounds().find(name) >= 0) return;
        h.sounds().add({name, music, music ? 600000 : 200, ""});
    }
    template <class T> T& only() {
        T* t = w().first<T>();
        EXPECT_NE(t, nullptr) << T::kName;
        // Catches a second instance, such as a button created again on a later opening, which
        // first() alone would hide.
        EXPECT_EQ(w().count<T>(), 1) << T::kName;
        return *t;
    }

    // --- save file ----------------------------------------------------------------------
    void setLevel(int n, double v) { h.setSaveReal("SaveGame.sav", "Levels", "Level" + std::to_string(n), v); }
    std::string pref(const std::string& key) { return h.saveString("SaveGame.sav", "preferencias", key, "<none>"); }

    // --- scenes -------------------------------------------------------------------------
    // The title with its intro over and the menu's first frame run (its hit areas made).
    void title() {
        h.enterScene(rooms::titulo);
        ASSERT_GT(h.stepUntil([&] { return h.g().passaTela == 1; }, 600), 0);
        h.step();
        ASSERT_TRUE(w().exists<oMenuNovo>());
        ASSERT_TRUE(scr_musica_tocando(w())) << "the title music plays";
    }
    // A small level with its pause controller, the music playing.
    void level() {
        entraFaseTeste(h, std::vector<std::string>{
                              "################",
                              "#--------------#",
                              "#-@------------#",
                              "#------------$-#",
                              "################",
                          });
        // The game's own handle is set to the track that is played, so code and tests that go
        // through g().musica act on the sound that is running.
        h.g().musica = w().sound("xMusicaFase1");
        w().audio().play(h.g().musica, 10, true);
        h.step();
        ASSERT_TRUE(w().exists<oPause>());
    }
    // Needs level() first, as it reads the pause controller that exists there.
    void openPause() {
        h.tap(eng::Key::Enter);
        ASSERT_TRUE(w().exists<oMenuPauseNovo>());
        ASSERT_EQ(w().first<oPause>()->paused, 1);
    }

    // --- input --------------------------------------------------------------------------
    void pad(eng::PadButton b) {   // pressed for one frame, let go the next
        h.padButton(kPad, b, 1);
        h.step();
        h.padButton(kPad, b, 0);
        h.step();
    }
    // The keys go down before the single step, so the menu meets them as one combination. No frame
    // runs after the release; the next step takes it in.
    void keys(const std::vector<eng::Key>& ks) {   // pressed together in one frame
        for (eng::Key k : ks) h.keyDown(k);
        h.step();
        for (eng::Key k : ks) h.keyUp(k);
    }
    static double midX(const eng::Instance& i) { return i.box().x + i.box().w / 2; }
    static double midY(const eng::Instance& i) { return i.box().y + i.box().h / 2; }
    void pointTo(const eng::Instance& i) {
        h.mouseAt(midX(i), midY(i));
        h.step();
    }
    void pointAway() {
        h.mouseAt(-500, -500);
        h.step();
    }
    // Leaves the button down. Pair it with releaseHere(), which lets go wherever the pointer is by
    // then, to test a press and its release apart.
    void pressOn(const eng::Instance& i) {
        h.mouseAt(midX(i), midY(i));
        h.mouseDown();
        h.step();
    }
    void releaseHere() {
        h.mouseUp();
        h.step();
    }
    // A click on the instance, then the pointer taken away so it rests on nothing.
    void clickOn(const eng::Instance& i) {
        const double x = midX(i), y = midY(i);
        h.clickAt(x, y);
        pointAway();
    }

    // --- what came out ------------------------------------------------------------------
    int events(const std::string& action) {
        int n = 0;
        for (const auto& e : h.analytics().events) n += e.action == action;
        return n;
    }
    // The events are read in order and a later one replaces an earlier, so after values 1 and 2
    // this gives 2. -1 means the action was not recorded.
    double lastValue(const std::string& action) {
        double v = -1;
        for (const auto& e : h.analytics().events)
            if (e.action == action) v = e.value;
        return v;
    }
    // Counts from the start of the test, the way to the title included, so callers keep the number
    // before an action and compare it afterwards.
    int started(const std::string& soundName) {
        const eng::SoundId s = w().sound(soundName);
        int n = 0;
        for (const auto& st : h.audioBackend().started) n += st.sound == s;
        return n;
    }
    // Keeps the drawing order and gives an empty list when the sprite was not drawn. overlay must
    // match too: the menu labels are found with false, the close icon with true.
    std::vector<eng::DrawCall> drawn(const std::string& spriteName, bool overlay) {
        std::vector<eng::DrawCall> out;
        const eng::SpriteId s = w().sprite(spriteName);
        for (const auto& c : h.canvas().lastFrame())
            if (c.kind == eng::DrawCall::Sprite && c.sprite == s && c.overlay == overlay) out.push_back(c);
        return out;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& c : h.canvas().texts()) out.push_back(c.text);
        return out;
    }
    // Tells that a fade to the scene has begun; it does not wait for the scene to change.
    bool fadeTo(int scene) { return w().exists<oTransicao>() && h.g().targetRoom == scene; }
};

} // namespace quabrix::testing
