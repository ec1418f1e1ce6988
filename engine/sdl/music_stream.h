#pragma once
// Music decoded by the game itself and doubled in rate on its way to the mixer's music hook:
// the tracks are stored at half the device's rate, and SDL's general resampler spent more on
// them than decoding them did. Private to the backend.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng::sdl {

// One channel at twice its rate: each sample kept, and one made halfway to the next from the
// eight on either side (a windowed sinc). Its past carries on from call to call, so a track
// looped without a break stays without one. The output lags the input by kTaps samples.
class RateDoubler {
public:
    static constexpr int kTaps = 8;
    RateDoubler();
    // Two output samples for each input sample.
    void run(const float* in, int n, float* out);

private:
    std::array<float, kTaps> h_{};
    std::vector<float> past_ = std::vector<float>(2 * kTaps - 1, 0.0f);   // the last inputs, oldest first
    std::vector<float> run_;                                             // those and the new ones
};

// A sample made by the doubler as 16 bits: rounded half away from zero, as lround does, and
// held to the range.
inline std::int16_t toSample(float v) {
    const double d = v;
    const long r = d < 0 ? -static_cast<long>(0.5 - d) : static_cast<long>(d + 0.5);
    return static_cast<std::int16_t>(r < -32768 ? -32768 : r > 32767 ? 32767 : r);
}

// An Ogg Vorbis track of one or two channels at half the device's rate, as signed 16-bit
// stereo at the device's rate; looped or played once.
class MusicStream {
public:
    // Null, with the reason, when the file cannot be opened or is not of that kind.
    static std::unique_ptr<MusicStream> open(const std::string& path, int deviceRate, bool loop, std::string& err);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Fills `frames` stereo frames (the music is the first thing mixed, so it writes them).
    void fill(std::int16_t* out, int frames);
    void setVolume(int volume);   // 0 to 128, as the mixer counts it
    void setPaused(bool paused);
    bool ended() const;

private:
    MusicStream() = default;
    // Decodes and doubles the next stretch into ready_; false at the end of a track played once.
    bool decode();

    struct File;
    std::unique_ptr<File> file_;
    int channels_ = 1;
    bool loop_ = false;
    mutable std::mutex m_;
    int volume_ = 128;
    bool paused_ = false;
    bool ended_ = false;
    std::array<RateDoubler, 2> doublers_;
    std::vector<std::int16_t> pcm_;       // as decoded, the channels interleaved
    std::vector<float> in_, twice_;       // one channel, before and after doubling
    std::vector<std::int16_t> ready_;     // stereo frames made and not yet given
    std::size_t readyAt_ = 0;
};

} // namespace eng::sdl
