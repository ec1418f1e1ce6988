/*
 * Renders voices as floats and turns the sum into 16-bit samples. Each voice computes its samples
 * one by one and mixes them in through Track::add, which wraps or drops what lies past the end.
 * Levels may go beyond 1 while voices pile up, because finish measures the peak and scales the
 * whole buffer at the end. writeWav stores such samples as a PCM file. Noise comes from a seeded
 * Rng, so the same calls give the same samples.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace snd {

namespace {
constexpr double kTau = 6.283185307179586;

// Band-limited step correction for square and saw waves.
double polyBlep(double t, double dt) {
    // Here t is the phase in 0..1 and dt the phase step per sample; only the samples within one
    // step of the wrap are changed. At t = 0 the result is -1, which moves a square's +1 to 0, the
    // middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Here t counts from the start of the note and length is how long it is held. A zero attack or
// decay is never divided by, as its branch cannot be taken.
float envelopeAt(const Envelope& e, double t, double length) {
    if (t < 0) return 0;
    double level;
    if (t < e.attack) level = t / e.attack;
    else if (t < e.attack + e.decay) level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    else level = e.sustain;
    if (t > length) {
        double r = (t - length) / e.release;
        if (r >= 1) return 0;
        // Release from wherever the level was when the note ended.
        double atEnd = length < e.attack ? length / e.attack
                       : length < e.attack + e.decay ? 1 - (1 - e.sustain) * (length - e.attack) / e.decay
                                                     : e.sustain;
        // The square makes the release fall fast at first. With the default envelope and a length
        // of 0.055 s, the level at the end is 0.8, and halfway through the release it is 0.2.
        level = atEnd * (1 - r) * (1 - r);
    }
    return static_cast<float>(level);
}
}  // namespace

// A xorshift step: a state of zero would stay zero for ever, which is why the constructor turns
// seed 0 into 1.
std::uint32_t Rng::next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}

// 24 bits fit a float exactly, so the result stays below 1.
float Rng::uniform() { return static_cast<float>(next() & 0xFFFFFF) / static_cast<float>(0x1000000); }
// n must be above zero.
int Rng::below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

// Twelve semitones double the pitch: 69 gives 440 Hz, 81 gives 880. Fractions work too.
float midiHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

float waveAt(Wave w, double phase, float brightness, double t) {
    double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return static_cast<float>(std::sin(kTau * p));
    case Wave::Triangle: return static_cast<float>(4 * std::fabs(p - 0.5) - 1);
    case Wave::Organ:
        return static_cast<float>(0.6 * std::sin(kTau * p) + 0.3 * std::sin(2 * kTau * p) + 0.15 * std::sin(3 * kTau * p));
    case Wave::Bell: {
        // The modulation fades, so the strike is bright and the tail nearly a pure sine: at
        // brightness 1 the index falls from 2.2 to about 0.11 after half a second.
        double index = 2.2 * std::exp(-t * 6) * brightness;
        return static_cast<float>(std::sin(kTau * p + index * std::sin(kTau * 3.5 * phase)));
    }
    case Wave::Pluck:
        return static_cast<float>(0.7 * std::sin(kTau * p) + 0.3 * std::exp(-t * 12) * std::sin(2 * kTau * p) +
                                  0.2 * std::exp(-t * 20) * std::sin(3 * kTau * p));
    // Square, Pulse25 and Saw end up here, so sweep plays them as a sine. note shapes those three
    // itself, since polyBlep needs the phase step.
    default: return static_cast<float>(std::sin(kTau * p));
    }
}

Track::Track(int sampleRate, std::size_t frames, int channels, bool wrap)
    : rate_(sampleRate), frames_(frames), channels_(channels), wrap_(wrap), data_(frames * static_cast<std::size_t>(channels), 0.0f) {}

void Track::add(std::size_t frame, int channel, float v) {
    if (frame >= frames_) {
        if (!wrap_) return;
        frame %= frames_;
    }
    // The channel is not checked and must be below channels_.
    data_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)] += v;
}

void Track::note(double startSec, double lengthSec, float midi, float gain, const Tone& tone) {
    double total = lengthSec + tone.env.release;
    auto first = static_cast<std::size_t>(std::llround(startSec * rate_));
    auto count = static_cast<std::size_t>(std::ceil(total * rate_));
    double baseHz = midiHz(midi);
    double phase = 0, lp = 0;
    // Brightness moves the low pass from 600 Hz at 0 to 9600 Hz at 1, and the filter runs on every
    // wave.
    double cutoff = 600 + 9000 * tone.brightness;
    double alpha = 1 - std::exp(-kTau * cutoff / rate_);
    // Equal power panning: the squares of both gains add up to 1, so the centre gives about 0.707
    // each. A pan outside -1..1 would take the root of a negative number.
    float left = channels_ == 2 ? std::sqrt(0.5f * (1 - tone.pan)) : 1.0f;
    float right = channels_ == 2 ? std::sqrt(0.5f * (1 + tone.pan)) : 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate_;
        double hz = baseHz;
        if (tone.vibratoDepth > 0 && t > 0.12) hz *= std::pow(2.0, tone.vibratoDepth * std::sin(kTau * tone.vibratoHz * t) / 12);
        double dt = hz / rate_;
        double v;
        switch (tone.wave) {
        case Wave::Square:
        case Wave::Pulse25: {
            double width = tone.wave == Wave::Square ? 0.5 : 0.25;
            v = phase < width ? 1 : -1;
            v += polyBlep(phase, dt);
            // The phase counted from the falling edge and brought back into 0..1: with width 0.25,
            // phase 0.2 gives 0.95 and phase 0.3 gives 0.05.
            double q = phase - width + (phase < width ? 1 : 0);
            v -= polyBlep(q, dt);
            v -= 2 * width - 1;   // a narrow pulse is not centred on zero
            v *= 0.6;
            break;
        }
        case Wave::Saw:
            // The saw drops at the wrap where the square rises, so the correction is subtracted.
            v = (2 * phase - 1) - polyBlep(phase, dt);
            v *= 0.6;
            break;
        default: v = waveAt(tone.wave, phase, tone.brightness, t); break;
        }
        lp += alpha * (v - lp);
        float s = static_cast<float>(lp) * envelopeAt(tone.env, t, lengthSec) * gain;
        if (channels_ == 2) {
            add(first + i, 0, s * left);
            add(first + i, 1, s * right);
        } else {
            add(first + i, 0, s);
        }
        phase += dt;
        // Keeps the phase in the range polyBlep needs. One subtraction is enough while the pitch
        // is below the sample rate.
        if (phase >= 1) phase -= 1;
    }
}

void Track::sweep(double startSec, double lengthSec, float f0, float f1, float gain, const Tone& tone) {
    auto first = static_cast<std::size_t>(std::llround(startSec * rate_));
    auto count = static_cast<std::size_t>(std::ceil((lengthSec + tone.env.release) * rate_));
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate_;
        double u = std::min(1.0, t / lengthSec);
        // Equal times cover equal musical intervals: from 200 to 800 Hz the midpoint is 400. u
        // stops at 1, so the release holds f1. Neither frequency may be zero.
        double hz = f0 * std::pow(static_cast<double>(f1) / f0, u);
        float s = waveAt(tone.wave, phase, tone.brightness, t) * envelopeAt(tone.env, t, lengthSec) * gain;
        for (int c = 0; c < channels_; ++c) add(first + i, c, s);
        phase += hz / rate_;
    }
}

void Track::kick(double startSec, float gain) {
    auto first = static_cast<std::size_t>(std::llround(startSec * rate_));
    auto count = static_cast<std::size_t>(0.32 * rate_);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate_;
        // The pitch drops from 158 Hz towards 48 Hz, reaching about 55 after 0.1 s.
        double hz = 48 + 110 * std::exp(-t * 28);
        double amp = std::exp(-t * 11) * std::min(1.0, t * 2000);
        float s = static_cast<float>(std::sin(kTau * phase) * amp) * gain;
        for (int c = 0; c < channels_; ++c) add(first + i, c, s);
        // Adding up steps keeps the wave continuous while the pitch moves.
        phase += hz / rate_;
    }
}

void Track::snare(double startSec, float gain, std::uint32_t seed) {
    Rng r(seed);
    auto first = static_cast<std::size_t>(std::llround(startSec * rate_));
    auto count = static_cast<std::size_t>(0.22 * rate_);
    double prev = 0, phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate_;
        double n = r.uniform() * 2 - 1;
        double hp = n - prev;   // crude high pass: brighter noise
        prev = n;
        double amp = std::min(1.0, t * 3000);
        // The noise outlasts the 185 Hz body: after 0.1 s they are at about 17 and 5 per cent.
        double v = 0.55 * hp * std::exp(-t * 18) + 0.5 * std::sin(kTau * phase) * std::exp(-t * 30);
        phase += 185.0 / rate_;
        float s = static_cast<float>(v * amp) * gain;
        for (int c = 0; c < channels_; ++c) add(first + i, c, s);
    }
}

void Track::hat(double startSec, float gain, bool open, std::uint32_t seed) {
    Rng r(seed);
    auto first = static_cast<std::size_t>(std::llround(startSec * rate_));
    // Each decay suits its length below: both hats have fallen under 2 per cent when they are cut
    // off.
    double decay = open ? 14 : 60;
    auto count = static_cast<std::size_t>((open ? 0.3 : 0.08) * rate_);
    double prev = 0;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate_;
        double n = r.uniform() * 2 - 1;
        double hp = n - prev;
        prev = n;
        float s = static_cast<float>(hp * std::exp(-t * decay) * std::min(1.0, t * 4000)) * gain * 0.5f;
        for (int c = 0; c < channels_; ++c) add(first + i, c, s);
    }
}

void Track::noiseBurst(double startSec, double lengthSec, float gain, float brightness, std::uint32_t seed) {
    Rng r(seed);
    auto first = static_cast<std::size_t>(std::llround(startSec * rate_));
    auto count = static_cast<std::size_t>(lengthSec * rate_);
    double lp = 0;
    // This factor ignores the sample rate, so the same brightness passes higher frequencies at a
    // higher rate.
    double alpha = 0.02 + 0.5 * brightness;
    for (std::size_t i = 0; i < count; ++i) {
        double u = static_cast<double>(i) / static_cast<double>(count);
        double n = r.uniform() * 2 - 1;
        lp += alpha * (n - lp);
        double env = std::sin(3.14159265 * u);   // swells and fades: no click at either end
        float s = static_cast<float>(lp * env * env) * gain;
        for (int c = 0; c < channels_; ++c) add(first + i, c, s);
    }
}

std::vector<std::int16_t> Track::finish(float peak) const {
    // A loop may lose its average without a seam; an effect keeps its silent ends.
    std::vector<float> mean(static_cast<std::size_t>(channels_), 0.0f);
    if (wrap_ && frames_ > 0) {
        for (std::size_t i = 0; i < data_.size(); ++i) mean[i % mean.size()] += data_[i];
        for (auto& m : mean) m /= static_cast<float>(frames_);
    }
    float top = 0;
    for (std::size_t i = 0; i < data_.size(); ++i) top = std::max(top, std::fabs(data_[i] - mean[i % mean.size()]));
    // One gain for all channels keeps the stereo balance; a silent buffer gets 0 instead of a
    // division by zero.
    float k = top > 0 ? peak / top : 0;
    std::vector<std::int16_t> out(data_.size());
    // An effect starts and ends on silence; a looped track needs no fade, its ends meet.
    auto fade = static_cast<std::size_t>(rate_ / 200);
    for (std::size_t i = 0; i < data_.size(); ++i) {
        float g = k;
        std::size_t frame = i / static_cast<std::size_t>(channels_);
        // The last 5 ms ramp down to exactly 0 on the final frame; at 44100 Hz that is 220 frames.
        if (!wrap_ && frame + fade > frames_) g *= static_cast<float>(frames_ - frame - 1) / static_cast<float>(fade);
        float v = (data_[i] - mean[i % mean.size()]) * g;
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

void writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate, int channels) {
    std::ofstream f(path, std::ios::binary);
    // Writing the low byte first gives the little-endian order WAV needs on any host.
    auto u32 = [&](std::uint32_t v) { f.put(static_cast<char>(v & 255)); f.put(static_cast<char>((v >> 8) & 255)); f.put(static_cast<char>((v >> 16) & 255)); f.put(static_cast<char>((v >> 24) & 255)); };
    auto u16 = [&](std::uint16_t v) { f.put(static_cast<char>(v & 255)); f.put(static_cast<char>((v >> 8) & 255)); };
    auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The size counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (auto s : samples) u16(static_cast<std::uint16_t>(s));
    if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace snd
