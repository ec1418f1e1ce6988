/*
 * Keeps the logical state of playing sounds apart from the noise they make. Audio lists its voices
 * by sound, priority and pause and passes each change to a backend under the voice id that start
 * returned; SilentAudioBackend answers by counting down durations. Gains belong to sounds, not
 * voices, so a ramp goes on with nothing playing and a new voice starts at its present value.
 * Audio::update must run once a frame, since it moves the ramps, advances the backend and drops
 * ended voices.
 */
#include "engine/audio/audio.h"

#include <algorithm>

namespace eng {

// The lambda answers for one line: an empty string accepts it, a text says what was expected. The
// duration must be positive because the silent backend ends voices by it.
std::string loadSoundManifest(const std::string& path, SoundRegistry& out) {
    return readManifest(path, [&](std::istringstream& ls) -> std::string {
        SoundInfo s;
        std::string kind;
        if (!(ls >> s.name >> kind >> s.durationMs >> s.file) || (kind != "music" && kind != "effect") ||
            s.durationMs <= 0)
            return "expected NAME music|effect DURATION_MS FILE";
        s.music = kind == "music";
        out.add(std::move(s));
        return {};
    });
}

// Ids count up from 1 and are not handed out again after a stop, so an old id cannot reach a newer
// voice. The gain is ignored, as nothing is heard.
VoiceId SilentAudioBackend::start(SoundId s, bool loop, double) {
    if (!sounds_.valid(s)) return -1;
    VoiceId id = next_++;
    voices_.push_back({id, s, loop, false, static_cast<double>(sounds_.info(s).durationMs)});
    return id;
}

void SilentAudioBackend::stop(VoiceId v) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const V& x) { return x.id == v; }),
                  voices_.end());
}

void SilentAudioBackend::pause(VoiceId v) {
    for (auto& x : voices_) if (x.id == v) x.paused = true;
}

void SilentAudioBackend::resume(VoiceId v) {
    for (auto& x : voices_) if (x.id == v) x.paused = false;
}

// An id that is not in the list counts as finished, whether it ran out or was stopped.
bool SilentAudioBackend::finished(VoiceId v) const {
    return std::none_of(voices_.begin(), voices_.end(), [&](const V& x) { return x.id == v; });
}

// Paused and looping voices lose no time. A 40 ms effect advanced by 16 ms a frame goes to 24, 8
// and -8, and is removed on the third call.
void SilentAudioBackend::advance(double ms) {
    for (auto& x : voices_)
        if (!x.paused && !x.loop) x.leftMs -= ms;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const V& x) { return !x.loop && x.leftMs <= 0; }),
                  voices_.end());
}

// A ramp with no duration sits at its target, which also keeps the division from a zero total.
// From 1 to 0 over 500 ms, with 125 ms done, the value is 0.75.
double Audio::Ramp::value() const {
    if (total <= 0 || done >= total) return to;
    return from + (to - from) * (done / total);
}

Audio::Audio(const SoundRegistry& sounds, AudioBackend& backend, int maxVoices)
    : sounds_(sounds), backend_(backend), maxVoices_(maxVoices) {}

// Grows the table up to s, with new entries resting at gain 1. A later call may move the table, so
// the reference must not be kept; s must not be negative.
Audio::Ramp& Audio::ramp(SoundId s) {
    auto i = static_cast<std::size_t>(s);
    if (gains_.size() <= i) gains_.resize(i + 1);
    return gains_[i];
}

const Audio::Ramp* Audio::rampOf(SoundId s) const {
    auto i = static_cast<std::size_t>(s);
    return s >= 0 && i < gains_.size() ? &gains_[i] : nullptr;
}

void Audio::play(SoundId s, int priority, bool loop) {
    if (!sounds_.valid(s)) return;
    if (static_cast<int>(voices_.size()) >= maxVoices_) {
        auto low = std::min_element(voices_.begin(), voices_.end(),
                                    [](const Voice& a, const Voice& b) { return a.priority < b.priority; });
        // The newcomer wins a tie, and among equally low voices the one that started first goes.
        // The end() test covers a limit of zero voices, where there is nobody to replace.
        if (low == voices_.end() || low->priority > priority) return;
        backend_.stop(low->id);
        voices_.erase(low);
    }
    VoiceId v = backend_.start(s, loop, gain(s));
    // A voice the backend refused is not listed, so isPlaying stays false for it. A voice stopped
    // to make room is gone all the same.
    if (v < 0) return;
    voices_.push_back({v, s, priority, false});
}

bool Audio::isPlaying(SoundId s) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.s == s; });
}

bool Audio::isPaused(SoundId s) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.s == s && v.paused; });
}

void Audio::stop(SoundId s) {
    for (const auto& v : voices_)
        if (v.s == s) backend_.stop(v.id);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.s == s; }),
                  voices_.end());
}

void Audio::stopAll() {
    for (const auto& v : voices_) backend_.stop(v.id);
    voices_.clear();
}

void Audio::pauseAll() {
    for (auto& v : voices_)
        if (!v.paused) { backend_.pause(v.id); v.paused = true; }
}

void Audio::resumeAll() {
    for (auto& v : voices_)
        if (v.paused) { backend_.resume(v.id); v.paused = false; }
}

void Audio::setGain(SoundId s, double g, int ms) {
    if (!sounds_.valid(s)) return;
    g = std::clamp(g, 0.0, 1.0);
    Ramp& r = ramp(s);
    // Asked again for the target it is already heading to (callers that hold a level every
    // frame): the ramp goes on unless the new time arrives sooner, so holding a level never
    // puts off its arrival.
    if (r.to == g && r.total - r.done <= std::max(0, ms)) return;
    // Starting from the present value avoids a jump when a ramp is redirected: one from 1 to 0
    // turned back halfway goes on from 0.5.
    r.from = r.value();
    r.to = g;
    r.total = std::max(0, ms);
    r.done = 0;
    // update passes over ramps without a duration, so the voices already playing must be told
    // here.
    if (r.total <= 0) {
        for (const auto& v : voices_)
            if (v.s == s) backend_.setGain(v.id, g);
    }
}

double Audio::gain(SoundId s) const {
    const Ramp* r = rampOf(s);
    return r ? r->value() : 1.0;
}

void Audio::update(double frameMs) {
    backend_.advance(frameMs);
    for (std::size_t i = 0; i < gains_.size(); ++i) {
        Ramp& r = gains_[i];
        if (r.total > 0 && r.done < r.total) {
            // Capped at the total, so the last step hands the voices exactly the target, after
            // which the ramp is skipped.
            r.done = std::min(r.total, r.done + frameMs);
            for (const auto& v : voices_)
                if (v.s == static_cast<SoundId>(i)) backend_.setGain(v.id, r.value());
        }
    }
    // Done after the backend has advanced, so a sound that ran out this frame stops counting as
    // playing in the same frame.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return backend_.finished(v.id); }),
                  voices_.end());
}

} // namespace eng
