// The loudest moments the game can make, mixed from the real files at the gains the game
// plays them with, must stay below full scale with a little headroom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "sound_files.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = QUABRIX_ASSET_DIR;
constexpr int kDeviceRate = 44100;       // what the backend opens the mixer at
constexpr double kCeiling = 0.8913;      // -1 dBFS
// The game's own gains: music at full gain in play (lowered only under the pause), every
// effect at the gain it was made with.
constexpr double kMusicGain = 1.0;
constexpr double kEffectGain = 1.0;

double dbfs(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

// A band-limited value between samples, as the mixer's resampler computes it.
double between(const std::vector<double>& x, double t) {
    constexpr int kTaps = 16;
    auto base = static_cast<long>(std::floor(t));
    double sum = 0;
    for (long n = base - kTaps + 1; n <= base + kTaps; ++n) {
        if (n < 0 || n >= static_cast<long>(x.size())) continue;
        double u = t - static_cast<double>(n);
        double sinc = u == 0 ? 1 : std::sin(std::numbers::pi * u) / (std::numbers::pi * u);
        double window = 0.5 + 0.5 * std::cos(std::numbers::pi * u / kTaps);
        sum += x[static_cast<std::size_t>(n)] * sinc * window;
    }
    return sum;
}

// One sound as the device plays it: at the device's rate, from `first` on.
std::vector<double> atDeviceRate(const std::vector<double>& x, int rate, std::size_t first, std::size_t count) {
    const int up = kDeviceRate / rate;
    std::vector<double> out;
    for (std::size_t j = 0; j < count; ++j) {
        double t = static_cast<double>(first) / up + static_cast<double>(j) / up;
        out.push_back(up == 1 ? x[std::min(x.size() - 1, first + j)] : between(x, t));
    }
    return out;
}

struct Voice {
    std::string name;
    std::vector<double> x;   // at the device's rate
    double gain = 1;
};

// Where a voice reaches its extreme on one side (sign +1: highest, -1: lowest).
std::size_t extreme(const std::vector<double>& x, int sign) {
    std::size_t at = 0;
    for (std::size_t i = 1; i < x.size(); ++i)
        if (sign * x[i] > sign * x[at]) at = i;
    return at;
}

// Every voice started so that its extreme lands on the same sample: no other timing of the
// same voices mixes louder, whatever the music's position and the moments the effects start.
double worstMix(const std::vector<Voice>& voices, int sign) {
    std::vector<std::size_t> peakAt;
    std::size_t lead = 0;
    for (const auto& v : voices) {
        peakAt.push_back(extreme(v.x, sign));
        lead = std::max(lead, peakAt.back());
    }
    std::vector<double> mix;
    for (std::size_t k = 0; k < voices.size(); ++k) {
        std::size_t start = lead - peakAt[k];
        if (mix.size() < start + voices[k].x.size()) mix.resize(start + voices[k].x.size(), 0.0);
        for (std::size_t i = 0; i < voices[k].x.size(); ++i) mix[start + i] += voices[k].gain * voices[k].x[i];
    }
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    return peak;
}

class Mix : public ::testing::Test {
protected:
    static void SetUpTestSuite() { error = eng::loadSoundManifest((kAssets / "sounds.txt").string(), sounds); }

    static assets_test::Decoded load(const std::string& name) {
        int id = sounds.find(name);
        EXPECT_GE(id, 0) << name;
        if (id < 0) return {};
        assets_test::Decoded d = assets_test::decodeSound(kAssets / sounds.info(id).file);
        EXPECT_EQ(d.error, "") << name;
        EXPECT_EQ(d.channels, 1) << name << ": the mix below reads mono files";
        EXPECT_EQ(kDeviceRate % std::max(d.rate, 1), 0) << name;
        return d;
    }

    // The part of a track around its loudest moment, as the device hears it (resampled, so
    // a peak between two stored samples counts too), long enough to hold any effect.
    static Voice musicAroundItsPeak(const std::string& name, int sign, std::size_t span) {
        assets_test::Decoded d = load(name);
        std::vector<double> x = d.channel(0);
        if (x.empty()) return {name, {}, kMusicGain};
        const int up = kDeviceRate / d.rate;
        double top = 0;
        for (double v : x) top = std::max(top, sign * v);
        double best = -2;
        std::size_t bestAt = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (sign * x[i] < 0.7 * top) continue;
            // The device's samples next to this stored one.
            for (int k = 1 - up; k < up; ++k) {
                long j = static_cast<long>(i) * up + k;
                if (j < 0) continue;
                double v = sign * between(x, static_cast<double>(j) / up);
                if (v > best) best = v, bestAt = static_cast<std::size_t>(j);
            }
        }
        std::size_t first = bestAt > span ? bestAt - span : 0;
        return {name, atDeviceRate(x, d.rate, first / static_cast<std::size_t>(up) * static_cast<std::size_t>(up), 2 * span), kMusicGain};
    }

    static eng::SoundRegistry sounds;
    static std::string error;
};
eng::SoundRegistry Mix::sounds;
std::string Mix::error;

// What can sound together, from the game's own rules:
// - the gate sound rings for 1.1 s from the push that covers the last goal; walking one cell
//   through the gate reaches the exit well inside it, and the fanfare starts there;
// - the end screen's keys click at once, and Enter opens the pause over it: the pause chime
//   sounds on opening and again on closing, and the music fades over half a second, so two
//   chimes close together come at nearly full music;
// - clicks of the menus and the pause's buttons sound over whichever track plays.
struct Overlap {
    const char* what;
    std::vector<const char*> effects;
};
const Overlap kOverlaps[] = {
    {"the gate, then the fanfare at the exit and a key of the end screen",
     {"xAbriu", "xFimFase", "xClick"}},
    {"the pause opened and closed while the gate sound rings", {"xAbriu", "xPause", "xPause", "xClick"}},
    {"all at once: gate, fanfare, the pause chime twice and a click",
     {"xAbriu", "xFimFase", "xPause", "xPause", "xClick"}},
};

TEST_F(Mix, TheLoudestOverlapStaysBelowFullScale) {
    ASSERT_EQ(error, "");
    std::vector<const char*> tracks;
    for (const auto& s : sounds.all())
        if (s.music) tracks.push_back(s.name.c_str());
    ASSERT_FALSE(tracks.empty());
    // A new effect has to find its place in the mix.
    for (const auto& s : sounds.all()) {
        if (s.music) continue;
        bool placed = std::any_of(std::begin(kOverlaps), std::end(kOverlaps), [&](const Overlap& o) {
            return std::find(o.effects.begin(), o.effects.end(), s.name) != o.effects.end();
        });
        EXPECT_TRUE(placed) << s.name << " is in no overlap of this test";
    }

    std::map<std::string, Voice> effect;
    std::size_t longest = 0;
    for (const auto& o : kOverlaps)
        for (const char* e : o.effects) {
            assets_test::Decoded d = load(e);
            std::vector<double> x = d.channel(0);
            effect[e] = {e, atDeviceRate(x, std::max(d.rate, 1), 0, x.size()), kEffectGain};
            longest = std::max(longest, effect[e].x.size());
        }
    std::map<std::pair<std::string, int>, Voice> music;
    for (const char* t : tracks)
        for (int sign : {+1, -1}) music[{t, sign}] = musicAroundItsPeak(t, sign, longest);

    double loudest = 0;
    for (const auto& o : kOverlaps) {
        for (const char* t : tracks) {
            double peak = 0;
            for (int sign : {+1, -1}) {
                std::vector<Voice> voices;
                for (const char* e : o.effects) voices.push_back(effect[e]);
                voices.push_back(music[{t, sign}]);
                peak = std::max(peak, worstMix(voices, sign));
            }
            loudest = std::max(loudest, peak);
            std::printf("  %-66s %-14s peak %6.2f dBFS\n", o.what, t, dbfs(peak));
            EXPECT_LT(peak, kCeiling) << o.what << " over " << t << " peaks at " << dbfs(peak) << " dBFS";
        }
    }
    RecordProperty("loudest_overlap_dbfs", std::to_string(dbfs(loudest)));
    std::printf("  loudest overlap: %.2f dBFS (ceiling %.2f dBFS)\n", dbfs(loudest), dbfs(kCeiling));
}

}  // namespace
