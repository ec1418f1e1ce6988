#pragma once
// Sound by name with the logical states the game asks about. The backend only makes noise;
// without a device the same states hold, just silently.
#include <string>
#include <vector>

#include "engine/gfx/gfx.h"   // Registry

namespace eng {

using SoundId = int;
constexpr SoundId kNoSound = -1;

struct SoundInfo {
    std::string name;
    bool music = false;        // long and streamed
    int durationMs = 0;        // how long one pass lasts
    std::string file;          // relative to the asset folder
};
using SoundRegistry = Registry<SoundInfo>;

// "NAME KIND DURATION_MS FILE", KIND music or effect.
std::string loadSoundManifest(const std::string& path, SoundRegistry& out);

using VoiceId = int;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool hasDevice() const = 0;
    virtual VoiceId start(SoundId s, bool loop, double gain) = 0;   // -1 when it cannot
    virtual void stop(VoiceId v) = 0;
    virtual void pause(VoiceId v) = 0;
    virtual void resume(VoiceId v) = 0;
    virtual void setGain(VoiceId v, double gain) = 0;
    // A voice that ended by itself; polled once a frame.
    virtual bool finished(VoiceId v) const = 0;
    // A frame's time has passed; a device keeps its own.
    virtual void advance(double /*ms*/) {}
};

// A backend with no device: voices end when their sound's time has passed.
class SilentAudioBackend : public AudioBackend {
public:
    explicit SilentAudioBackend(const SoundRegistry& sounds) : sounds_(sounds) {}
    bool hasDevice() const override { return false; }
    VoiceId start(SoundId s, bool loop, double gain) override;
    void stop(VoiceId v) override;
    void pause(VoiceId v) override;
    void resume(VoiceId v) override;
    void setGain(VoiceId, double) override {}
    bool finished(VoiceId v) const override;
    void advance(double ms) override;

private:
    struct V { VoiceId id; SoundId s; bool loop; bool paused; double leftMs; };
    const SoundRegistry& sounds_;
    std::vector<V> voices_;
    VoiceId next_ = 1;
};

class Audio {
public:
    Audio(const SoundRegistry& sounds, AudioBackend& backend, int maxVoices = 32);
    const SoundRegistry& sounds() const { return sounds_; }
    SoundId find(const std::string& name) const { return sounds_.find(name); }

    // Plays a sound; when every voice is busy the lowest priority below this one gives way.
    void play(SoundId s, int priority, bool loop);
    void play(const std::string& name, int priority, bool loop) { play(find(name), priority, loop); }
    // Playing counts paused voices too, as the game's sound gate expects.
    bool isPlaying(SoundId s) const;
    bool isPaused(SoundId s) const;
    void stop(SoundId s);
    void stopAll();
    void pauseAll();
    void resumeAll();
    // The gain of a sound and every voice of it, ramped linearly over ms milliseconds.
    void setGain(SoundId s, double gain, int ms);
    double gain(SoundId s) const;

    // Once per frame: gain ramps, voices that ended.
    void update(double frameMs);
    AudioBackend& backend() { return backend_; }

private:
    struct Voice { VoiceId id; SoundId s; int priority; bool paused; };
    struct Ramp { double from = 1, to = 1, total = 0, done = 0; double value() const; };
    const SoundRegistry& sounds_;
    AudioBackend& backend_;
    int maxVoices_;
    std::vector<Voice> voices_;
    std::vector<Ramp> gains_;   // per sound
    Ramp& ramp(SoundId s);
    const Ramp* rampOf(SoundId s) const;
};

} // namespace eng
