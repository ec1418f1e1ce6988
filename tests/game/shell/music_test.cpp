// The music controller: which track plays across scenes and restarts.
#include <gtest/gtest.h>

#include <set>

#include "game/play/oPause.h"
#include "game/shell/shell.h"
#include "game/testing/game_harness.h"

namespace quabrix {
namespace {

// Each test starts from the intro scene, then moves between scenes with enter() and compares two
// views of the audio: playing(), the tracks sounding now, and starts(), the starts recorded so
// far. The pair is needed because a track that was cut and begun again looks the same in playing()
// but raises starts().
class Music : public ::testing::Test {
protected:
    void SetUp() override { h.enterScene(rooms::intro); }   // the run's music bookkeeping
    // Enters a scene with a music controller (placed by its layout, or made here for
    // scenes whose layout is not in yet).
    void enter(RoomIndex scene) {
        // The scene comes first, so that a controller placed by the layout is found and no second
        // one is made beside it. The step then gives the controller a frame to act before a test
        // looks at the audio.
        h.enterScene(scene);
        if (!h.world().exists<oMusica>()) h.world().create<oMusica>(0, 0);
        h.step();
    }
    // The record only grows and also takes in sound effects, so tests compare it before and after
    // an action.
    int starts() { return static_cast<int>(h.audioBackend().started.size()); }
    // Joins the names with commas in the fixed order of the list. An empty string means none of
    // the five is playing, and a comma means two at once.
    std::string playing() {
        std::string out;
        for (const char* t : {"xMusicaTitulo", "xMusicaMenu", "xMusicaFase1", "xMusicaFase2", "xMusicaFase3"})
            if (h.world().audio().isPlaying(h.world().sound(t))) out += std::string(out.empty() ? "" : ",") + t;
        return out;
    }
    QuabrixHarness h;
};

TEST_F(Music, FirstEntryOfTheRunStartsTheTitleTrackLooped) {
    enter(rooms::titulo);
    ASSERT_EQ(starts(), 1);
    EXPECT_EQ(h.audioBackend().started[0].sound, h.world().sound("xMusicaTitulo"));
    EXPECT_TRUE(h.audioBackend().started[0].loop);
    EXPECT_EQ(h.g().musicaAtual, "xMusicaTitulo");
    EXPECT_EQ(h.g().ondeEsta, "room_titulo");
    EXPECT_EQ(h.g().comeca, 0);
    EXPECT_EQ(h.g().auxiliarMusica, 1);
    EXPECT_TRUE(scr_musica_tocando(h.world()));
}

// The scene is a level-select page, whose own track would be xMusicaMenu, yet the first controller
// of the run still picks the title track.
TEST_F(Music, FirstControllerOfTheRunPlaysTheTitleTrackWhateverTheScene) {
    enter(rooms::menu1 + 4);
    EXPECT_EQ(playing(), "xMusicaTitulo");
}

TEST_F(Music, TitleTrackGoesOnThroughGameModeAndPagesKeepTheirs) {
    enter(rooms::titulo);
    // Entered without the helper, so no controller is added if the layout has none. The title
    // track has to outlast the scene change by itself.
    h.enterScene(rooms::modo);
    h.step();
    EXPECT_EQ(playing(), "xMusicaTitulo");
    enter(rooms::menu1);
    EXPECT_EQ(playing(), "xMusicaMenu");
    EXPECT_EQ(starts(), 2);
    enter(rooms::menu1 + 1);
    enter(rooms::menu1);
    EXPECT_EQ(playing(), "xMusicaMenu");
    // The two starts are the title track and the menu track; going to the second page and back
    // adds none.
    EXPECT_EQ(starts(), 2) << "moving between pages never breaks the track";
}

TEST_F(Music, LevelsDrawOneOfThreeTracksAndRestartsKeepIt) {
    enter(rooms::titulo);
    std::set<std::string> seen;
    for (int n = 1; n <= 30; ++n) {
        enter(rooms::level1 + n - 1);
        std::string now = playing();
        ASSERT_EQ(now.find(','), std::string::npos) << "one track at a time: " << now;
        seen.insert(now);
        // Taken after the first entry, so the start of a newly drawn track is not mistaken for a
        // break on the restart.
        int before = starts();
        enter(rooms::level1 + n - 1);   // the same level again
        EXPECT_EQ(playing(), now);
        EXPECT_EQ(starts(), before) << "a restart keeps its track without a break";
    }
    // Comparing whole sets asks for two things: each of the three tracks turned up within the
    // thirty levels, and nothing else did, not even silence.
    EXPECT_EQ(seen, (std::set<std::string>{"xMusicaFase1", "xMusicaFase2", "xMusicaFase3"}));
}

TEST_F(Music, SwitchedOffMusicStaysOffAndTheNewTrackWaits) {
    enter(rooms::titulo);
    h.world().audio().pauseAll();   // the sound switch off
    enter(rooms::menu1);
    EXPECT_EQ(playing(), "") << "the paused track is stopped, none is started";
    // The new track is recorded as the current one although it was not started. The sound gate
    // stays closed because it needs that track to be playing, not just chosen.
    EXPECT_EQ(h.g().musica, h.world().sound("xMusicaMenu"));
    EXPECT_FALSE(scr_musica_tocando(h.world()));
    enter(rooms::level1);
    EXPECT_EQ(playing(), "");
    EXPECT_EQ(starts(), 1);
}

TEST_F(Music, ChangeOfTrackCutsEffectsStillPlaying) {
    // The title track has to be running first, since effects are let through only while music
    // plays.
    enter(rooms::titulo);
    scr_toca_efeito(h.world(), "xFimFase");
    // Without this check the last expectation would also pass for an effect that had not started
    // at all.
    ASSERT_TRUE(h.world().audio().isPlaying(h.world().sound("xFimFase")));
    enter(rooms::menu1);
    EXPECT_FALSE(h.world().audio().isPlaying(h.world().sound("xFimFase")));
}

TEST_F(Music, InALevelTheGainFollowsThePause) {
    enter(rooms::titulo);
    enter(rooms::level1);
    auto* pause = h.world().first<oPause>();
    if (!pause) pause = &h.world().create<oPause>(0, 0);
    eng::SoundId m = h.g().musica;
    // A fade time of 0 sets the low gain at once, so the later value shows whether the controller
    // raised it again.
    h.world().audio().setGain(m, 0.3, 0);
    pause->paused = 0;
    h.step(2);
    EXPECT_NEAR(h.world().audio().gain(m), 1.0, 1e-9) << "back to full within a millisecond";
    // Once the pause object is deactivated the controller stops correcting the gain, so 0.3 has to
    // last through all five frames.
    h.world().deactivate(*pause);   // as the level-complete banner leaves it
    h.world().audio().setGain(m, 0.3, 0);
    h.step(5);
    EXPECT_NEAR(h.world().audio().gain(m), 0.3, 1e-9) << "no longer touched";
}

} // namespace
} // namespace quabrix
