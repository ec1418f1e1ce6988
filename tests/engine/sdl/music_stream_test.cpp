// The game's own music stream: doubling the rate, looping without a seam, playing once,
// volume and pause, on the game's own music as built.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/sdl/music_stream.h"

namespace eng::sdl {
namespace {

TEST(RateDoubler, KeepsEachSampleAndFillsBetweenAsTheWaveRuns) {
    // Steady levels and tones well inside the band: each input comes out as it went in,
    // kTaps later, and the sample after it lies on the wave it came from.
    constexpr double pi = 3.14159265358979323846;
    struct Case {
        const char* name;
        double hz;        // 0: a steady level
        double tolerance; // of the amplitude, for the samples made between
    };
    const Case cases[] = {{"steady", 0, 1e-4}, {"440 Hz", 440, 1e-3}, {"2 kHz", 2000, 2e-3}, {"6 kHz", 6000, 1e-2}};
    constexpr int n = 4000, k = RateDoubler::kTaps;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto wave = [&](double t) { return 10000.0 * (c.hz == 0 ? 1.0 : std::sin(2 * pi * c.hz * t / 22050)); };
        std::vector<float> in(n), out(2 * n);
        for (int i = 0; i < n; ++i) in[static_cast<std::size_t>(i)] = static_cast<float>(wave(i));
        RateDoubler d;
        // In uneven pieces: what it keeps between calls must carry on.
        for (int at = 0, piece = 1; at < n; at += piece, piece = piece % 97 + 13)
            d.run(in.data() + at, std::min(piece, n - at), out.data() + 2 * at);
        double worst = 0;
        for (int i = 100; i < n; ++i) {
            EXPECT_EQ(out[static_cast<std::size_t>(2 * i)], in[static_cast<std::size_t>(i - k)]) << i;
            worst = std::max(worst, std::abs(out[static_cast<std::size_t>(2 * i + 1)] - wave(i - k + 0.5)) / 10000);
        }
        EXPECT_LT(worst, c.tolerance);
    }
}

struct Track {
    std::vector<std::int16_t> mono;
    std::string path;
};

Track menuMusic() {
    Track t;
    t.path = std::string(QUABRIX_BUILT_ASSETS) + "/sounds/xMusicaMenu.ogg";
    OggVorbis_File vf;
    if (ov_fopen(t.path.c_str(), &vf) != 0) return t;
    std::vector<std::int16_t> buf(4096);
    int section = 0;
    for (long got; (got = ov_read(&vf, reinterpret_cast<char*>(buf.data()), 8192, 0, 2, 1, &section)) != 0;)
        if (got > 0) t.mono.insert(t.mono.end(), buf.begin(), buf.begin() + got / 2);
    ov_clear(&vf);
    return t;
}

// What the stream must give for the track played `times` over: doubled as one unbroken wave.
std::vector<std::int16_t> doubled(const std::vector<std::int16_t>& mono, int times) {
    std::vector<float> in;
    for (int i = 0; i < times; ++i) in.insert(in.end(), mono.begin(), mono.end());
    std::vector<float> out(in.size() * 2);
    RateDoubler d;
    d.run(in.data(), static_cast<int>(in.size()), out.data());
    std::vector<std::int16_t> s(out.size());
    std::transform(out.begin(), out.end(), s.begin(),
                   [](float v) { return static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L)); });
    return s;
}

std::vector<std::int16_t> play(MusicStream& m, std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2);
    // In the mixer's own pieces, and one odd one.
    for (std::size_t at = 0, piece = 2048; at < frames; at += piece, piece = piece == 2048 ? 777 : 2048)
        m.fill(out.data() + 2 * at, static_cast<int>(std::min(piece, frames - at)));
    return out;
}

TEST(MusicStream, LoopsWithoutASeamAndPlaysOnceToItsEnd) {
    const Track t = menuMusic();
    ASSERT_GT(t.mono.size(), 10000u) << t.path;
    const std::size_t n = t.mono.size();
    std::string err;
    {
        auto m = MusicStream::open(t.path, 44100, true, err);
        ASSERT_TRUE(m) << err;
        const std::vector<std::int16_t> want = doubled(t.mono, 3), got = play(*m, 2 * n * 3);
        for (std::size_t f = 0; f < got.size() / 2; ++f) {
            ASSERT_EQ(got[2 * f], want[f]) << "frame " << f << " of " << 2 * n << " a round";
            ASSERT_EQ(got[2 * f + 1], want[f]) << "frame " << f;
        }
        EXPECT_FALSE(m->ended());
    }
    auto once = MusicStream::open(t.path, 44100, false, err);
    ASSERT_TRUE(once) << err;
    const std::vector<std::int16_t> got = play(*once, 2 * n + 5000), want = doubled(t.mono, 1);
    EXPECT_TRUE(once->ended());
    for (std::size_t f = 0; f < want.size(); ++f) ASSERT_EQ(got[2 * f], want[f]) << "frame " << f;
    for (std::size_t i = want.size() * 2; i < got.size(); ++i) ASSERT_EQ(got[i], 0) << "after the end, " << i;
}

TEST(MusicStream, ScalesByTheVolumeAndHoldsItsPlaceWhilePaused) {
    const Track t = menuMusic();
    std::string err;
    auto m = MusicStream::open(t.path, 44100, true, err);
    ASSERT_TRUE(m) << err;
    const std::vector<std::int16_t> want = doubled(t.mono, 1);
    const std::vector<std::int16_t> first = play(*m, 30000);
    m->setPaused(true);
    const std::vector<std::int16_t> silent = play(*m, 4000);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](std::int16_t s) { return s == 0; }));
    m->setPaused(false);
    m->setVolume(45);
    const std::vector<std::int16_t> quieter = play(*m, 20000);
    for (std::size_t f = 0; f < 20000; ++f) ASSERT_EQ(quieter[2 * f], want[30000 + f] * 45 / 128) << f;
    EXPECT_EQ(first[2 * 29999], want[29999]);
}

TEST(MusicStream, TakesOnlyTracksAtHalfTheDevicesRate) {
    const Track t = menuMusic();
    std::string err;
    EXPECT_FALSE(MusicStream::open(t.path, 48000, true, err));
    EXPECT_FALSE(err.empty());
    err.clear();
    EXPECT_FALSE(MusicStream::open("/nowhere/at/all.ogg", 44100, true, err));
    EXPECT_FALSE(err.empty());
}

} // namespace
} // namespace eng::sdl
