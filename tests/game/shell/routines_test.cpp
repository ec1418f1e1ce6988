// The shared routines: the sound gate, music ducking, the furthest page, press events,
// the language setter and depth by grid row.
#include <gtest/gtest.h>

#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix {
namespace {

// Counts how often one sound was started since the harness was made, finished plays included. The
// comparison adds 1 for a match and 0 otherwise.
int starts(QuabrixHarness& h, const std::string& sound) {
    eng::SoundId id = h.world().sound(sound);
    int n = 0;
    for (const auto& s : h.audioBackend().started) n += s.sound == id;
    return n;
}

class SoundGate : public ::testing::Test {
protected:
    // Chooses a track and plays it directly, with no music controller involved, because the gate
    // looks at both the chosen track and whether it is playing. A failed ASSERT leaves this helper
    // only, and the calling test goes on.
    void startMusic() {
        h.g().musica = h.world().sound("xMusicaTitulo");
        ASSERT_NE(h.g().musica, eng::kNoSound);
        h.world().audio().play(h.g().musica, 1, true);
    }
    QuabrixHarness h;
};

// Walks the gate through its states. After stopAll the track is still the chosen one in musica, so
// the last check shows that a chosen track which is not playing closes the gate too.
TEST_F(SoundGate, ClosedBeforeAnyTrackAndWhilePausedOrStopped) {
    EXPECT_FALSE(scr_musica_tocando(h.world())) << "no track chosen";
    startMusic();
    EXPECT_TRUE(scr_musica_tocando(h.world()));
    h.world().audio().pauseAll();
    EXPECT_FALSE(scr_musica_tocando(h.world())) << "the sound switch pauses everything";
    h.world().audio().resumeAll();
    EXPECT_TRUE(scr_musica_tocando(h.world()));
    h.world().audio().stopAll();
    EXPECT_FALSE(scr_musica_tocando(h.world()));
}

TEST_F(SoundGate, EffectsPlayOnlyThroughTheOpenGate) {
    for (const char* fx : {"xClick", "xPause", "xAbriu", "xFimFase"}) scr_toca_efeito(h.world(), fx);
    // With no track chosen, the effects do not even reach the audio backend.
    EXPECT_TRUE(h.audioBackend().started.empty());
    startMusic();
    h.world().audio().pauseAll();
    scr_toca_efeito(h.world(), "xClick");
    EXPECT_EQ(starts(h, "xClick"), 0);
    h.world().audio().resumeAll();
    scr_toca_efeito(h.world(), "xClick");
    // Exactly one start also shows that the click refused during the pause was dropped and not
    // kept for the resume.
    ASSERT_EQ(starts(h, "xClick"), 1);
    EXPECT_FALSE(h.audioBackend().started.back().loop);
}

// With 1 as its second argument the routine lowers the track to 0.3, and with 0 it brings it back
// to 1.0; the last argument is the fade time in milliseconds.
TEST_F(SoundGate, DuckingSetsTheTrackGainOverTheFadeTime) {
    startMusic();
    eng::SoundId m = h.g().musica;
    scr_ajusta_musica(h.world(), 1, 500);
    h.step(15);   // 250 ms
    // Halfway through the fade the gain is 1 - 0.7 * 250 / 500 = 0.65. One frame moves it by about
    // 0.023, so the tolerance of 0.02 is too narrow for a fade that runs a frame early or late.
    EXPECT_NEAR(h.world().audio().gain(m), 0.65, 0.02);
    h.step(15);
    EXPECT_NEAR(h.world().audio().gain(m), 0.3, 1e-9);
    EXPECT_TRUE(scr_musica_tocando(h.world())) << "the track keeps playing";
    // A fade of 1 ms is shorter than a frame, so a single step completes it.
    scr_ajusta_musica(h.world(), 0, 1);
    h.step();
    EXPECT_NEAR(h.world().audio().gain(m), 1.0, 1e-9);
}

TEST(MundoAtual, FurthestOpenPageStartWinsWithALineForEach) {
    struct Case { std::vector<int> open; RoomIndex want; std::vector<std::string> lines; };
    // The wanted room is 4 + (n - 1) / 10 for the furthest open page start n: 31 gives 7, 51 gives
    // 9 and 91 gives 13. Level 1 counts as open with nothing saved, and a closed page in between
    // does not end the search.
    const Case cases[] = {
        {{}, 4, {"Abriu level 1!"}},
        {{31}, 7, {"Abriu level 1!", "Abriu level 31!"}},            // a gap before it
        {{11, 51}, 9, {"Abriu level 1!", "Abriu level 11!", "Abriu level 51!"}},
        {{91}, 13, {"Abriu level 1!", "Abriu level 91!"}},
        {{11, 21, 31, 41, 51, 61, 71, 81, 91}, 13,
         {"Abriu level 1!", "Abriu level 11!", "Abriu level 21!", "Abriu level 31!", "Abriu level 41!",
          "Abriu level 51!", "Abriu level 61!", "Abriu level 71!", "Abriu level 81!", "Abriu level 91!"}},
    };
    for (const Case& c : cases) {
        QuabrixHarness h;
        h.setSaveReal(kSaveGame, "Levels", "Level2", 2);   // other levels do not count
        h.setSaveReal(kSaveGame, "Levels", "Level12", 2);
        // Saves 2 for levels 11, 31, 51, 71 and 91 and 1 for the others, so both values have to
        // count as open.
        for (int n : c.open) h.setSaveReal(kSaveGame, "Levels", "Level" + std::to_string(n), n % 20 == 11 ? 2 : 1);
        // Cleared after the save is prepared, so the comparison below sees only the lines written
        // by the routine.
        h.world().log().clear();
        EXPECT_EQ(scr_mundo_atual(h.world()), c.want);
        EXPECT_EQ(h.world().log().lines(), c.lines);
    }
}

// The caller owns the counter and passes it by reference; the event carries its value after the
// increment. Two buttons may share an action name and still count apart: the third event has value
// 1, and the fourth goes on with 3.
TEST(PressEvent, CountsOnTheButtonsOwnCounter) {
    QuabrixHarness h;
    int undo = 0, undoDois = 0;
    scr_envia_evento(h.world(), "button_press_undo", undo);
    scr_envia_evento(h.world(), "button_press_undo", undo);
    scr_envia_evento(h.world(), "button_press_undo", undoDois);
    scr_envia_evento(h.world(), "button_press_undo", undo);
    EXPECT_EQ(undo, 3);
    EXPECT_EQ(undoDois, 1);
    const auto& ev = h.analytics().events;
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[3], (eng::FakeAnalytics::Event{"ui_action", "button_press_undo", "extended", 3, false}));
    EXPECT_EQ(ev[2].value, 1);
}

TEST(DefineIdioma, StoresTheLanguageAndCountsThePress) {
    struct Case { const char* lingua; bool first; const char* action; const char* tutorial; };
    const Case cases[] = {
        {"portugues", true, "button_press_portuguese", "false"},
        {"ingles", true, "button_press_english", "false"},
        {"portugues", false, "button_press_portuguese", "true"},   // later switches keep the first-run flag
    };
    for (const Case& c : cases) {
        QuabrixHarness h;
        int counter = 4;
        scr_define_idioma(h.world(), c.lingua, counter, c.first);
        EXPECT_EQ(h.saveString(kSaveGame, "preferencias", "idioma", "?"), c.lingua);
        // On a first run the flag is stored as "false". In the last case nothing is written, so
        // the read falls back to the default "true".
        EXPECT_EQ(h.saveString(kSaveGame, "preferencias", "tutorial", "true"), c.tutorial);
        EXPECT_EQ(h.g().idioma, c.lingua);
        EXPECT_EQ(counter, 5);
        EXPECT_EQ(h.analytics().actions(), std::vector<std::string>{c.action});
    }
}

TEST(Profundidade, DepthFollowsTheGridRowOnlyWhenAligned) {
    struct Case { double y; int offset; int want; };
    // An aligned row gives -(y / 52) - offset: 468 is row 9, so -9, or -10 with offset 1. The last
    // three are 520, which is row 10 and past the last row, 50, which is off the grid, and -52,
    // which is above it.
    const Case cases[] = {{0, 0, 0},    {52, 0, -1},    {468, 0, -9},  {468, 1, -10},
                          {0, 1, -1},   {520, 0, 77},   {50, 0, 77},   {-52, 0, 77}};
    QuabrixHarness h;
    h.enterScene(15);
    for (const Case& c : cases) {
        auto& bush = h.world().create<oMoitaInterna>(0, c.y);
        // No row gives 77, so finding it afterwards means the routine left the depth alone.
        bush.depth = 77;
        scr_profundidade_linha(bush, c.offset);
        EXPECT_EQ(bush.depth, c.want) << c.y << " offset " << c.offset;
    }
}

} // namespace
} // namespace quabrix
