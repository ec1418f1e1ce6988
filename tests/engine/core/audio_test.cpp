/*
 * Plays sounds on a bare world's audio and checks what it reports back: playing and paused states,
 * which voice gives way, gain ramps and unknown names. Time passes through b.step(), one frame a
 * call, so lengths given in milliseconds are checked as frame counts at 60 a second.
 */
#include <gtest/gtest.h>

#include "test_world.h"

namespace eng::test {
namespace {

TEST(Audio, PlayingCountsPausedVoicesAndPausedIsSeparate) {
    BareWorld b;
    Audio& a = *b.audio;
    SoundId track = a.find("xTrack");
    a.play(track, 1, true);
    EXPECT_TRUE(a.isPlaying(track));
    EXPECT_FALSE(a.isPaused(track));
    a.pauseAll();
    EXPECT_TRUE(a.isPlaying(track));
    EXPECT_TRUE(a.isPaused(track));
    a.resumeAll();
    EXPECT_FALSE(a.isPaused(track));
    a.stopAll();
    EXPECT_FALSE(a.isPlaying(track));
}

TEST(Audio, AShortSoundEndsWhenItsTimeIsUpButNotWhilePaused) {
    BareWorld b;
    Audio& a = *b.audio;
    SoundId s = a.find("xShort");   // 100 ms: 6 frames
    a.play(s, 0, false);
    a.pauseAll();
    // Twenty frames are far more than the sound's six, so it survives only because the pause also
    // stops its clock.
    for (int i = 0; i < 20; ++i) b.step();
    EXPECT_TRUE(a.isPlaying(s));
    a.resumeAll();
    for (int i = 0; i < 5; ++i) b.step();
    EXPECT_TRUE(a.isPlaying(s));
    b.step();
    EXPECT_FALSE(a.isPlaying(s));
}

TEST(Audio, WhenVoicesRunOutTheLowestPriorityGivesWay) {
    BareWorld b;              // 4 voices
    Audio& a = *b.audio;
    SoundId track = a.find("xTrack"), fx = a.find("xShort");
    a.play(track, 10, true);
    for (int i = 0; i < 3; ++i) a.play(fx, 0, false);
    a.play(fx, 0, false);     // equal priority: the oldest lowest gives way
    EXPECT_TRUE(a.isPlaying(track));
    a.play(fx, -1, false);    // lower than everything: dropped
    // The track and three effects fill the four voices, the next effect takes one over, and the
    // play at -1 never reaches the backend: 1 + 3 + 1 = 5 starts.
    EXPECT_EQ(b.backend->started.size(), 5u);
}

TEST(Audio, GainRampsOverTheGivenTime) {
    BareWorld b;
    Audio& a = *b.audio;
    SoundId track = a.find("xTrack");
    a.play(track, 1, true);
    a.setGain(track, 0.3, 500);   // 30 frames
    for (int i = 0; i < 15; ++i) b.step();
    // Halfway through the ramp: 1.0 - 0.7 * 15 / 30 = 0.65.
    EXPECT_NEAR(a.gain(track), 0.65, 0.02);
    for (int i = 0; i < 15; ++i) b.step();
    EXPECT_DOUBLE_EQ(a.gain(track), 0.3);
    a.setGain(track, 1.0, 0);
    EXPECT_DOUBLE_EQ(a.gain(track), 1.0);
    a.setGain(track, 7, 0);       // clamped
    EXPECT_DOUBLE_EQ(a.gain(track), 1.0);
}

TEST(Audio, AskingEveryFrameForTheSameGainStillArrivesInTime) {
    BareWorld b;
    Audio& a = *b.audio;
    SoundId track = a.find("xTrack");
    a.play(track, 1, true);
    for (int i = 0; i < 30; ++i) {
        // Repeating the same target must not restart the 500 ms, or the gain would still be short
        // of 0.3 after 30 frames.
        a.setGain(track, 0.3, 500);
        b.step();
    }
    EXPECT_DOUBLE_EQ(a.gain(track), 0.3);
    a.setGain(track, 1.0, 500);   // a new target starts a new ramp from where it stands
    for (int i = 0; i < 15; ++i) b.step();
    EXPECT_NEAR(a.gain(track), 0.65, 0.02);
    a.setGain(track, 1.0, 1);     // the same target sooner: it arrives sooner
    b.step();
    EXPECT_DOUBLE_EQ(a.gain(track), 1.0);
}

TEST(Audio, UnknownSoundsAreIgnored) {
    BareWorld b;
    b.audio->play("xMissing", 1, false);
    EXPECT_TRUE(b.backend->started.empty());
    EXPECT_FALSE(b.audio->isPlaying(kNoSound));
}

} // namespace
} // namespace eng::test
