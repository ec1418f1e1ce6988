/*
 * Plays sounds and music through SDL_mixer and hands each start a voice number, which the later
 * calls use to find it. A sound marked as music takes the single music slot if that is free;
 * otherwise it is loaded whole and played on a mixer channel. In the music slot, the game's own
 * decoder is tried first through the mixer's hook, and SDL_mixer's player is the fallback. Voices
 * say where they play, while the owner records say who holds each place now; a call acts on the
 * mixer only when the two agree, so an old number cannot disturb a newer sound.
 */
#include "engine/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {
// Rounded to the nearest step of 0 to 128: a gain of 0.3 gives 38.4, so 38, and anything above 1
// gives 128.
int volumeOf(double gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME)); }

void fillMusic(void* stream, Uint8* out, int len) {
    // The mixer counts bytes, and a stereo frame of 16-bit samples takes four: 4096 bytes are 1024
    // frames.
    static_cast<MusicStream*>(stream)->fill(reinterpret_cast<std::int16_t*>(out), len / 4);
}
} // namespace

MixerAudioBackend::MixerAudioBackend(const SoundRegistry& sounds, std::string assetDir, int channels, Warn warn)
    : sounds_(sounds), assetDir_(std::move(assetDir)), warn_(std::move(warn)) {
    int n = Mix_AllocateChannels(channels);
    channelOwner_.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
    int rate = 0, outChannels = 0;
    Uint16 format = 0;
    // The frame arithmetic in fillMusic holds only for this format, so the rate is noted only
    // here; ownStream declines when it is 0.
    if (Mix_QuerySpec(&rate, &format, &outChannels) != 0 && format == AUDIO_S16SYS && outChannels == 2)
        deviceRate_ = rate;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback ends before anything is freed, and the hook lets go of the stream before the stream
    // is destroyed.
    Mix_HaltChannel(-1);
    stopMusic();
    for (auto& [s, c] : chunks_) Mix_FreeChunk(c);
    for (auto& [s, m] : musics_) Mix_FreeMusic(m);
}

std::string MixerAudioBackend::pathOf(SoundId s) const {
    const std::string& file = sounds_.info(s).file;
    if (file.empty() || file.front() == '/' || assetDir_.empty()) return file;
    return assetDir_ + "/" + file;
}

Mix_Chunk* MixerAudioBackend::chunk(SoundId s) {
    if (auto it = chunks_.find(s); it != chunks_.end()) return it->second;
    // A load that failed is not tried again, so it warns once. music() shares this list.
    if (std::find(failed_.begin(), failed_.end(), s) != failed_.end()) return nullptr;
    std::string path = pathOf(s);
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        failed_.push_back(s);
        warn_("cannot load the sound " + path + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(s, c);
    return c;
}

Mix_Music* MixerAudioBackend::music(SoundId s) {
    if (auto it = musics_.find(s); it != musics_.end()) return it->second;
    if (std::find(failed_.begin(), failed_.end(), s) != failed_.end()) return nullptr;
    std::string path = pathOf(s);
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) {
        failed_.push_back(s);
        warn_("cannot load the music " + path + ": " + Mix_GetError());
        return nullptr;
    }
    musics_.emplace(s, m);
    return m;
}

std::unique_ptr<MusicStream> MixerAudioBackend::ownStream(SoundId s, bool loop) {
    // A track already in musics_ went to SDL_mixer before, so it is not opened here again.
    if (deviceRate_ == 0 || musics_.count(s)) return nullptr;
    // Null for a track of another kind, or none: SDL_mixer then tells whether it can play it.
    std::string err;
    return MusicStream::open(pathOf(s), deviceRate_, loop, err);
}

void MixerAudioBackend::stopMusic() {
    if (own_) {
        Mix_HookMusic(nullptr, nullptr);   // returns once the sound thread is out of it
        own_.reset();
    } else {
        Mix_HaltMusic();
    }
}

// Paused music still counts as busy, since finished() is false for it.
bool MixerAudioBackend::musicBusy() const { return musicOwner_ != 0 && !finished(musicOwner_); }

VoiceId MixerAudioBackend::start(SoundId s, bool loop, double gain) {
    if (!sounds_.valid(s)) return -1;
    // Voices that ended by themselves are forgotten here, the caller having seen them end.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (finished(it->first)) it = voices_.erase(it);
        else ++it;
    }
    VoiceId id = next_++;
    if (sounds_.info(s).music && !musicBusy()) {
        if (std::find(failed_.begin(), failed_.end(), s) != failed_.end()) return -1;
        // A track that ended by itself is still hooked, and must be unhooked before own_ is
        // replaced.
        stopMusic();
        if (auto stream = ownStream(s, loop)) {
            // Set before the hook, so the first samples already have the right volume.
            stream->setVolume(volumeOf(gain));
            own_ = std::move(stream);
            Mix_HookMusic(fillMusic, own_.get());
        } else {
            Mix_Music* m = music(s);
            if (!m) return -1;
            Mix_VolumeMusic(volumeOf(gain));
            if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) return -1;
        }
        musicOwner_ = id;
        voices_[id] = {kMusicVoice, false};
        return id;
    }
    Mix_Chunk* c = chunk(s);
    if (!c) return -1;
    // Here the count is of repeats, so 0 plays once; Mix_PlayMusic above counts plays, so it gets
    // 1.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // With all channels busy the mixer gives -1, and the start fails instead of cutting another
    // sound off.
    if (ch < 0 || ch >= static_cast<int>(channelOwner_.size())) return -1;
    Mix_Volume(ch, volumeOf(gain));
    // Whoever played on this channel before has ended.
    if (VoiceId old = channelOwner_[static_cast<std::size_t>(ch)]) voices_.erase(old);
    channelOwner_[static_cast<std::size_t>(ch)] = id;
    voices_[id] = {ch, false};
    return id;
}

void MixerAudioBackend::stop(VoiceId v) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    if (it->second.channel == kMusicVoice) {
        if (musicOwner_ == v) {
            stopMusic();
            musicOwner_ = 0;
        }
    } else if (channelOwner_[static_cast<std::size_t>(it->second.channel)] == v) {
        Mix_HaltChannel(it->second.channel);
        channelOwner_[static_cast<std::size_t>(it->second.channel)] = 0;
    }
    voices_.erase(it);
}

void MixerAudioBackend::pause(VoiceId v) {
    auto it = voices_.find(v);
    // An ended voice must not be marked paused: finished() would then answer false until it was
    // resumed or stopped.
    if (it == voices_.end() || finished(v)) return;
    it->second.paused = true;
    if (it->second.channel == kMusicVoice) {
        if (musicOwner_ != v) return;
        if (own_) own_->setPaused(true);
        else Mix_PauseMusic();
        return;
    }
    Mix_Pause(it->second.channel);
    // The mixer keeps the pause as the tick count, which reads as "not paused" in the very
    // first millisecond; try again a moment later.
    if (!Mix_Paused(it->second.channel)) {
        SDL_Delay(1);
        Mix_Pause(it->second.channel);
    }
}

void MixerAudioBackend::resume(VoiceId v) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    it->second.paused = false;
    if (it->second.channel == kMusicVoice) {
        if (musicOwner_ == v && own_) own_->setPaused(false);
        else if (musicOwner_ == v) Mix_ResumeMusic();
    } else if (channelOwner_[static_cast<std::size_t>(it->second.channel)] == v) {
        Mix_Resume(it->second.channel);
    }
}

void MixerAudioBackend::setGain(VoiceId v, double gain) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    if (it->second.channel == kMusicVoice) {
        if (musicOwner_ == v && own_) own_->setVolume(volumeOf(gain));
        else if (musicOwner_ == v) Mix_VolumeMusic(volumeOf(gain));
    } else if (channelOwner_[static_cast<std::size_t>(it->second.channel)] == v) {
        Mix_Volume(it->second.channel, volumeOf(gain));
    }
}

bool MixerAudioBackend::finished(VoiceId v) const {
    auto it = voices_.find(v);
    if (it == voices_.end()) return true;
    // Asked before the mixer, so that start() does not forget a voice that is only waiting.
    if (it->second.paused) return false;
    if (it->second.channel == kMusicVoice)
        return musicOwner_ != v || (own_ ? own_->ended() : !Mix_PlayingMusic());
    return channelOwner_[static_cast<std::size_t>(it->second.channel)] != v || !Mix_Playing(it->second.channel);
}

} // namespace eng::sdl
