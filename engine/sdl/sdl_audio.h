#pragma once
// The AudioBackend on SDL_mixer. Private to the backend.
#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/sdl/music_stream.h"

namespace eng::sdl {

// Effects are chunks loaded on their first play, one mixer channel per voice. Music streams
// through the mixer's single music voice, decoded by the game itself where the track is at
// half the device's rate (SDL_mixer plays any other); a second music track while that voice
// is taken is decoded into a chunk instead, so two tracks can still overlap.
class MixerAudioBackend : public AudioBackend {
public:
    using Warn = std::function<void(const std::string&)>;
    MixerAudioBackend(const SoundRegistry& sounds, std::string assetDir, int channels, Warn warn);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool hasDevice() const override { return true; }
    VoiceId start(SoundId s, bool loop, double gain) override;
    void stop(VoiceId v) override;
    void pause(VoiceId v) override;
    void resume(VoiceId v) override;
    void setGain(VoiceId v, double gain) override;
    bool finished(VoiceId v) const override;

    std::size_t chunksLoaded() const { return chunks_.size(); }

private:
    static constexpr int kMusicVoice = -1;   // the channel value of the streamed voice
    struct Voice { int channel; bool paused; };
    Mix_Chunk* chunk(SoundId s);
    Mix_Music* music(SoundId s);
    std::string pathOf(SoundId s) const;
    bool musicBusy() const;
    // The track as the game's own stream, if it is of that kind; null: SDL_mixer plays it.
    std::unique_ptr<MusicStream> ownStream(SoundId s, bool loop);
    void stopMusic();

    const SoundRegistry& sounds_;
    std::string assetDir_;
    Warn warn_;
    std::unordered_map<SoundId, Mix_Chunk*> chunks_;
    std::unordered_map<SoundId, Mix_Music*> musics_;
    std::vector<SoundId> failed_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwner_;   // which voice each channel plays, 0 for none
    VoiceId musicOwner_ = 0;
    int deviceRate_ = 0;                  // 0: the device takes no stream of the game's own
    std::unique_ptr<MusicStream> own_;    // the music voice's stream, when it is the game's own
    VoiceId next_ = 1;
};

} // namespace eng::sdl
