#pragma once
// A small synthesiser: voices rendered into a float buffer, then normalised to 16-bit PCM.
#include <cstdint>
#include <string>
#include <vector>

namespace snd {

// A reproducible random source (the standard distributions differ between libraries).
class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_(seed ? seed : 1) {}
    std::uint32_t next();
    float uniform();                 // 0..1
    int below(int n);                // 0..n-1
private:
    std::uint32_t s_;
};

enum class Wave { Sine, Triangle, Square, Pulse25, Saw, Bell, Pluck, Organ };

struct Envelope {
    float attack = 0.005f, decay = 0.1f, sustain = 0.6f, release = 0.08f;   // seconds, level
};

struct Tone {
    Wave wave = Wave::Sine;
    Envelope env;
    float vibratoHz = 0, vibratoDepth = 0;   // depth in semitones
    float brightness = 1;                    // 0..1, softens the harmonics of square and saw
    float pan = 0;                           // -1 left .. +1 right (stereo buffers only)
};

// A buffer that wraps: whatever rings past the end is added at the start, so a track rendered
// into it loops without a seam.
class Track {
public:
    Track(int sampleRate, std::size_t frames, int channels, bool wrap);
    int rate() const { return rate_; }
    std::size_t frames() const { return frames_; }
    int channels() const { return channels_; }
    void add(std::size_t frame, int channel, float v);
    void note(double startSec, double lengthSec, float midi, float gain, const Tone& tone);
    void kick(double startSec, float gain);
    void snare(double startSec, float gain, std::uint32_t seed);
    void hat(double startSec, float gain, bool open, std::uint32_t seed);
    void sweep(double startSec, double lengthSec, float f0, float f1, float gain, const Tone& tone);
    void noiseBurst(double startSec, double lengthSec, float gain, float brightness, std::uint32_t seed);
    // Scales the peak to the given level (e.g. 0.89, about -1 dBFS) and returns the samples.
    std::vector<std::int16_t> finish(float peak) const;

private:
    int rate_;
    std::size_t frames_;
    int channels_;
    bool wrap_;
    std::vector<float> data_;
};

float midiHz(float midi);
// One sample of a waveform at a phase in cycles (0..1 repeating).
float waveAt(Wave w, double phase, float brightness, double t);

void writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate, int channels);

}  // namespace snd
