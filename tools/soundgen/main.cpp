// Composes the five looping tracks and the four effects, and writes the sound manifest.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ogg.h"
#include "synth.h"

namespace fs = std::filesystem;
using namespace snd;

namespace {

constexpr int kMusicRate = 22050;
constexpr int kEffectRate = 44100;
// The mix is set here, in each file's peak level, and the game plays every file at full
// gain: the music and every effect that can sound with it (gate, fanfare, the pause chime
// twice, a click) add up to less than full scale however their peaks meet.
constexpr float kMusicPeak = 0.28f;
constexpr float kMusicQuality = 0.4f;   // Vorbis VBR, about 45 kbit/s for these mono tracks

struct Song {
    const char* name;
    int bpm;
    int root;                 // midi note of the key's tonic
    std::vector<int> scale;   // seven steps in semitones
    std::vector<int> chordsA, chordsB;   // scale degree per bar, 8 bars each
    const char* bass;         // 16 steps: R root, F fifth, O octave, T third, . rest
    const char* kick;
    const char* snareP;
    const char* hatP;
    const char* arp;          // 16 steps: 0-2 chord tone, 3 octave root, . rest
    Tone lead, arpTone, bassTone, padTone;
    std::uint32_t seed;
    float swing;              // delay of the off sixteenths, in sixteenths
};

Tone tone(Wave w, float a, float d, float s, float r, float bright = 1, float vibHz = 0, float vibDepth = 0) {
    Tone t;
    t.wave = w;
    t.env = {a, d, s, r};
    t.brightness = bright;
    t.vibratoHz = vibHz;
    t.vibratoDepth = vibDepth;
    return t;
}

int scaleNote(const Song& s, int degree) {
    int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int idx = degree - oct * 7;
    return s.root + oct * 12 + s.scale[static_cast<std::size_t>(idx)];
}

// A four-bar phrase: pairs of (step within the phrase, scale degree, length in steps).
struct Note { int step, degree, len; };

std::vector<Note> phrase(const std::vector<int>& chords, int firstBar, Rng& rng, bool cadence) {
    static const char* rhythms[] = {
        "x.x.x...x.xx x..", "x..x..x.x.x.x...", "x.xxx.x.x...x.x.", "x...x.x.xx..x...",
    };
    std::vector<Note> out;
    int degree = 7 + chords[static_cast<std::size_t>(firstBar)] + 2 * rng.below(2);
    for (int bar = 0; bar < 4; ++bar) {
        const char* r = rhythms[rng.below(4)];
        int chord = chords[static_cast<std::size_t>(firstBar + bar)];
        std::vector<int> starts;
        for (int i = 0; i < 16; ++i)
            if (r[i] == 'x') starts.push_back(i);
        if (cadence && bar == 3) starts = {0, 4, 8};
        for (std::size_t n = 0; n < starts.size(); ++n) {
            int step = starts[n];
            int next = n + 1 < starts.size() ? starts[n + 1] : 16;
            bool strong = step % 4 == 0;
            int move = rng.below(5) - 2;
            degree += move;
            if (strong) {
                // Land on a chord tone on the beat.
                int rel = ((degree - chord) % 7 + 7) % 7;
                if (rel == 1 || rel == 3) degree -= 1;
                else if (rel == 5 || rel == 6) degree += (rel == 6 ? 1 : -1);
            }
            degree = std::max(5, std::min(13, degree));
            int len = next - step;
            if (cadence && bar == 3 && n + 1 == starts.size()) {
                degree = 7;   // home
                len = 8;
            }
            out.push_back({bar * 16 + step, degree, len});
        }
    }
    return out;
}

void renderSong(const Song& s, const fs::path& file, int& durationMs) {
    const int rate = kMusicRate;
    int samples16 = static_cast<int>(std::lround(rate * 15.0 / s.bpm));
    double sec16 = static_cast<double>(samples16) / rate;
    double barSec = sec16 * 16;
    int bars = 24;
    while (bars * barSec < 46) bars += 8;
    std::size_t frames = static_cast<std::size_t>(samples16) * 16 * static_cast<std::size_t>(bars);
    Track t(rate, frames, 1, true);
    Rng rng(s.seed);

    std::vector<int> chords;
    for (int b = 0; b < bars; ++b) {
        int section = (b / 8) % 3;   // A B A
        chords.push_back(section == 1 ? s.chordsB[static_cast<std::size_t>(b % 8)] : s.chordsA[static_cast<std::size_t>(b % 8)]);
    }
    auto at = [&](int bar, int step) {
        double swing = (step % 2) ? s.swing * sec16 : 0;
        return (bar * 16 + step) * sec16 + swing;
    };

    // Melody: A is one phrase answered by its own variation; B a fresh pair an octave step up.
    Rng melodyA(s.seed * 7 + 1), melodyB(s.seed * 13 + 5);
    std::vector<Note> a1 = phrase(s.chordsA, 0, melodyA, false);
    // The answer repeats the first two bars of the call and ends its own way.
    std::vector<Note> a2;
    for (const auto& n : a1)
        if (n.step < 32) a2.push_back({n.step, n.degree, std::min(n.len, 32 - n.step)});
    for (const auto& n : phrase(s.chordsA, 4, melodyA, true))
        if (n.step >= 32) a2.push_back(n);
    std::vector<Note> b1 = phrase(s.chordsB, 0, melodyB, false);
    std::vector<Note> b2 = phrase(s.chordsB, 4, melodyB, true);
    for (int b = 0; b < bars; b += 8) {
        int section = (b / 8) % 3;
        const auto& p1 = section == 1 ? b1 : a1;
        const auto& p2 = section == 1 ? b2 : a2;
        int lift = section == 1 ? 2 : 0;
        for (int half = 0; half < 2; ++half)
            for (const auto& n : half ? p2 : p1) {
                int bar = b + half * 4 + n.step / 16;
                double start = at(bar, n.step % 16);
                t.note(start, n.len * sec16 * 0.85, static_cast<float>(scaleNote(s, n.degree + lift)), 0.34f, s.lead);
                if (b / 8 == 2)   // the last A doubles the tune a sixth below
                    t.note(start, n.len * sec16 * 0.8, static_cast<float>(scaleNote(s, n.degree - 2)), 0.12f, s.arpTone);
            }
    }

    for (int bar = 0; bar < bars; ++bar) {
        int c = chords[static_cast<std::size_t>(bar)];
        int root = scaleNote(s, c) - 24, third = scaleNote(s, c + 2) - 24, fifth = scaleNote(s, c + 4) - 24;
        for (int st = 0; st < 16; ++st) {
            char b = s.bass[st];
            if (b != '.') {
                int m = b == 'R' ? root : b == 'F' ? fifth : b == 'T' ? third : root + 12;
                int len = 1;
                while (st + len < 16 && s.bass[st + len] == '-') ++len;
                t.note(at(bar, st), len * sec16 * 0.9, static_cast<float>(m), 0.42f, s.bassTone);
            }
            char a = s.arp[st];
            if (a != '.') {
                int deg = a == '3' ? c + 7 : c + 2 * (a - '0');
                t.note(at(bar, st), sec16 * 1.6, static_cast<float>(scaleNote(s, deg)), 0.14f, s.arpTone);
            }
            if (s.kick[st] == 'x') t.kick(at(bar, st), 0.55f);
            if (s.snareP[st] == 'x') t.snare(at(bar, st), 0.32f, s.seed + static_cast<std::uint32_t>(bar * 16 + st));
            if (s.hatP[st] != '.') t.hat(at(bar, st), s.hatP[st] == 'o' ? 0.16f : 0.11f, s.hatP[st] == 'o',
                                         s.seed * 3 + static_cast<std::uint32_t>(bar * 16 + st));
        }
        // A soft chord under each bar.
        for (int k = 0; k < 3; ++k)
            t.note(at(bar, 0), barSec * 0.96, static_cast<float>(scaleNote(s, c + 2 * k) - 12), 0.07f, s.padTone);
    }
    (void)rng;
    writeOgg(file.string(), t.finish(kMusicPeak), rate, 1, kMusicQuality, s.seed);
    durationMs = static_cast<int>(std::lround(1000.0 * static_cast<double>(frames) / rate));
}

const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMixolydian{0, 2, 4, 5, 7, 9, 10};

std::vector<Song> songs() {
    Tone pad = tone(Wave::Sine, 0.25f, 0.3f, 0.7f, 0.4f);
    Tone padOrgan = tone(Wave::Organ, 0.2f, 0.3f, 0.6f, 0.4f);
    return {
        {"xMusicaTitulo", 116, 60, kMajor, {0, 4, 5, 3, 0, 4, 3, 4}, {3, 4, 2, 5, 3, 4, 0, 4},
         "R-..R.F.R-..O.F.", "x.....x.x.......", "....x.......x...", "x.x.x.x.x.x.x.xo", "0.1.2.3.2.1.0.1.",
         tone(Wave::Pulse25, 0.01f, 0.15f, 0.55f, 0.12f, 0.5f, 5.5f, 0.12f), tone(Wave::Bell, 0.002f, 0.3f, 0.0f, 0.3f, 0.8f),
         tone(Wave::Triangle, 0.005f, 0.2f, 0.5f, 0.05f), pad, 11, 0},
        {"xMusicaMenu", 96, 65, kMajor, {0, 5, 1, 4, 0, 5, 1, 4}, {3, 2, 5, 4, 3, 2, 1, 4},
         "R...F...R...F.T.", "x.......x.......", "....x.......x...", "..x...x...x...x.", "0..1..2.3..2..1.",
         tone(Wave::Pluck, 0.004f, 0.35f, 0.25f, 0.2f, 0.7f), tone(Wave::Bell, 0.002f, 0.35f, 0.0f, 0.35f, 0.5f),
         tone(Wave::Sine, 0.005f, 0.3f, 0.6f, 0.06f), padOrgan, 23, 0.35f},
        {"xMusicaFase1", 126, 67, kMajor, {0, 3, 4, 3, 0, 3, 4, 0}, {5, 3, 0, 4, 5, 3, 1, 4},
         "R.O.R.O.R.O.F.O.", "x...x...x...x...", "....x.......x...", "xxoxxxoxxxoxxxox", "0.2.1.2.0.2.1.2.",
         tone(Wave::Square, 0.005f, 0.1f, 0.5f, 0.06f, 0.45f, 6, 0.08f), tone(Wave::Pulse25, 0.002f, 0.08f, 0.2f, 0.05f, 0.3f),
         tone(Wave::Triangle, 0.004f, 0.12f, 0.6f, 0.04f), pad, 37, 0},
        {"xMusicaFase2", 108, 62, kMixolydian, {0, 6, 3, 0, 0, 6, 3, 4}, {3, 3, 0, 0, 6, 6, 4, 4},
         "R..R..F.R..R.O..", "x..x..x.x..x....", "....x.......x..x", "x.x.x.x.x.x.x.x.", "0.1.2.1.0.1.2.3.",
         tone(Wave::Organ, 0.01f, 0.2f, 0.6f, 0.1f, 0.8f, 5, 0.1f), tone(Wave::Pluck, 0.003f, 0.2f, 0.1f, 0.1f, 0.6f),
         tone(Wave::Triangle, 0.004f, 0.2f, 0.5f, 0.05f), pad, 53, 0.3f},
        {"xMusicaFase3", 134, 58, kMajor, {0, 2, 3, 4, 0, 2, 3, 4}, {5, 4, 3, 4, 5, 4, 1, 4},
         "R.R.O.R.R.R.O.F.", "x...x...x...x.x.", "....x.......x...", "x.xox.xox.xox.xo", "0123012301230123",
         tone(Wave::Pulse25, 0.004f, 0.1f, 0.6f, 0.08f, 0.55f, 6.5f, 0.1f), tone(Wave::Square, 0.001f, 0.05f, 0.0f, 0.04f, 0.35f),
         tone(Wave::Saw, 0.004f, 0.1f, 0.5f, 0.04f, 0.25f), pad, 71, 0},
    };
}

// --- effects -------------------------------------------------------------------------------

void effectClick(Track& t) {
    Tone pop = tone(Wave::Sine, 0.001f, 0.03f, 0.0f, 0.02f);
    t.sweep(0, 0.035, 1500, 700, 0.8f, pop);
    t.note(0.0, 0.02, 96, 0.15f, tone(Wave::Triangle, 0.001f, 0.02f, 0.0f, 0.015f));
}

void effectPause(Track& t) {
    Tone bell = tone(Wave::Bell, 0.002f, 0.25f, 0.0f, 0.2f, 0.6f);
    t.note(0.0, 0.12, 79, 0.5f, bell);
    t.note(0.09, 0.2, 84, 0.5f, bell);
}

void effectOpened(Track& t) {
    Tone sparkle = tone(Wave::Bell, 0.002f, 0.4f, 0.0f, 0.3f, 0.7f);
    int notes[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) t.note(i * 0.07, 0.25, static_cast<float>(notes[i]), 0.35f, sparkle);
    t.sweep(0.0, 0.5, 180, 520, 0.25f, tone(Wave::Triangle, 0.05f, 0.3f, 0.5f, 0.25f));
    t.noiseBurst(0.0, 0.6, 0.25f, 0.2f, 99);
}

void effectLevelDone(Track& t) {
    Tone brass = tone(Wave::Square, 0.01f, 0.15f, 0.6f, 0.15f, 0.45f, 5, 0.08f);
    Tone bell = tone(Wave::Bell, 0.002f, 0.5f, 0.0f, 0.5f, 0.7f);
    struct { double at, len; int midi; } fan[] = {{0, 0.12, 72}, {0.13, 0.12, 76}, {0.26, 0.12, 79}, {0.39, 0.3, 84},
                                                 {0.72, 0.12, 79}, {0.85, 0.75, 84}};
    for (auto n : fan) {
        t.note(n.at, n.len, static_cast<float>(n.midi), 0.35f, brass);
        t.note(n.at, n.len, static_cast<float>(n.midi + 12), 0.15f, bell);
    }
    for (int m : {60, 64, 67}) t.note(0.85, 0.8, static_cast<float>(m), 0.18f, tone(Wave::Triangle, 0.02f, 0.3f, 0.6f, 0.3f));
    t.kick(0.85, 0.4f);
}

struct Effect { const char* name; double seconds; float peak; void (*make)(Track&); };
const Effect kEffects[] = {
    {"xClick", 0.09, 0.08f, effectClick},
    {"xPause", 0.5, 0.07f, effectPause},
    {"xAbriu", 1.1, 0.15f, effectOpened},
    {"xFimFase", 2.0, 0.20f, effectLevelDone},
};

}  // namespace

int main(int argc, char** argv) {
    fs::path out;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--out") out = argv[i + 1];
    if (out.empty()) {
        std::fprintf(stderr, "usage: soundgen --out DIR\n");
        return 2;
    }
    try {
        // The folder is soundgen's own: files of an older build (a track once stored as WAV)
        // must not linger there and be installed.
        fs::remove_all(out / "sounds");
        fs::create_directories(out / "sounds");
        std::ofstream m(out / "sounds.txt");
        m << "# NAME KIND DURATION_MS FILE (made by soundgen; do not edit)\n";
        for (const auto& s : songs()) {
            int ms = 0;
            std::string file = std::string("sounds/") + s.name + ".ogg";
            renderSong(s, out / file, ms);
            m << s.name << " music " << ms << " " << file << "\n";
        }
        for (const auto& e : kEffects) {
            auto frames = static_cast<std::size_t>(std::lround(e.seconds * kEffectRate));
            Track t(kEffectRate, frames, 1, false);
            e.make(t);
            std::string file = std::string("sounds/") + e.name + ".wav";
            writeWav((out / file).string(), t.finish(e.peak), kEffectRate, 1);
            m << e.name << " effect " << std::lround(e.seconds * 1000) << " " << file << "\n";
        }
        if (!m) throw std::runtime_error("cannot write sounds.txt");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
