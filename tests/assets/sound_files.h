#pragma once
// The generated sound files decoded the way the mixer reads them: WAV as 16-bit PCM, Ogg
// Vorbis through libvorbisfile, the library SDL_mixer streams it with.
#include <filesystem>
#include <string>
#include <vector>

namespace assets_test {

struct Decoded {
    std::string error;            // empty when decoded
    std::string codec;            // "pcm16" or "vorbis"
    int rate = 0, channels = 0;
    std::vector<double> samples;  // interleaved, full scale 1
    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0; }
    std::vector<double> channel(int c) const;
};

Decoded decodeSound(const std::filesystem::path& file);

}  // namespace assets_test
