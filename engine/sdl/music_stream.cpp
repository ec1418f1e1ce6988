#include "engine/sdl/music_stream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

namespace eng::sdl {

RateDoubler::RateDoubler() {
    // Halfway between two samples, the sinc's taps at 0.5, 1.5, ... under a Blackman window
    // as wide as the taps; scaled so that a steady level comes out as it went in.
    constexpr double pi = 3.14159265358979323846;
    double sum = 0;
    for (int k = 0; k < kTaps; ++k) {
        const double t = k + 0.5;
        const double sinc = std::sin(pi * t) / (pi * t);
        const double u = (t + kTaps) / (2.0 * kTaps);   // 0..1 across the window
        const double window = 0.42 - 0.5 * std::cos(2 * pi * u) + 0.08 * std::cos(4 * pi * u);
        h_[static_cast<std::size_t>(k)] = static_cast<float>(sinc * window);
        sum += 2 * sinc * window;
    }
    for (float& v : h_) v = static_cast<float>(v / sum);
}

void RateDoubler::run(const float* in, int n, float* out) {
    run_.assign(past_.begin(), past_.end());
    run_.insert(run_.end(), in, in + n);
    for (int i = 0; i < n; ++i) {
        // The sample kTaps back from the newest, then the point halfway to the one after it.
        const float* p = run_.data() + i;
        float mid = 0;
        for (int k = 0; k < kTaps; ++k) mid += h_[static_cast<std::size_t>(k)] * (p[kTaps - 1 - k] + p[kTaps + k]);
        out[2 * i] = p[kTaps - 1];
        out[2 * i + 1] = mid;
    }
    past_.assign(run_.end() - static_cast<std::ptrdiff_t>(past_.size()), run_.end());
}

struct MusicStream::File {
    OggVorbis_File vf{};
    bool open = false;
    ~File() {
        if (open) ov_clear(&vf);
    }
};

std::unique_ptr<MusicStream> MusicStream::open(const std::string& path, int deviceRate, bool loop, std::string& err) {
    std::unique_ptr<MusicStream> s(new MusicStream());
    s->file_ = std::make_unique<File>();
    if (ov_fopen(path.c_str(), &s->file_->vf) != 0) {
        err = "not an Ogg Vorbis file that can be read";
        return nullptr;
    }
    s->file_->open = true;
    const vorbis_info* info = ov_info(&s->file_->vf, -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate * 2 != deviceRate) {
        err = "not one or two channels at half the device's rate";
        return nullptr;
    }
    s->channels_ = info->channels;
    s->loop_ = loop;
    return s;
}

MusicStream::~MusicStream() = default;

bool MusicStream::decode() {
    constexpr int kFrames = 1024;
    pcm_.resize(static_cast<std::size_t>(kFrames * channels_));
    long got = 0;
    bool rewound = false;
    while (got <= 0) {
        int section = 0;
        got = ov_read(&file_->vf, reinterpret_cast<char*>(pcm_.data()), static_cast<int>(pcm_.size() * 2), 0, 2, 1,
                      &section);
        if (got == OV_HOLE || got > 0) continue;   // a damaged page: what follows still plays
        // The end, or a stream that cannot go on: again from the top when looped, once.
        if (!loop_ || rewound || ov_pcm_seek(&file_->vf, 0) != 0) return false;
        rewound = true;
    }
    const auto frames = static_cast<std::size_t>(got / 2 / channels_);
    const auto channels = static_cast<std::size_t>(channels_);
    ready_.resize(frames * 4);
    readyAt_ = 0;
    in_.resize(frames);
    twice_.resize(frames * 2);
    for (std::size_t c = 0; c < channels; ++c) {
        for (std::size_t i = 0; i < frames; ++i) in_[i] = pcm_[i * channels + c];
        doublers_[c].run(in_.data(), static_cast<int>(frames), twice_.data());
        for (std::size_t i = 0; i < twice_.size(); ++i) ready_[2 * i + c] = toSample(twice_[i]);
    }
    if (channels == 1)   // the one channel on both sides
        for (std::size_t i = 0; i < twice_.size(); ++i) ready_[2 * i + 1] = ready_[2 * i];
    return true;
}

void MusicStream::fill(std::int16_t* out, int frames) {
    std::lock_guard<std::mutex> lock(m_);
    std::size_t want = static_cast<std::size_t>(frames) * 2;
    if (paused_ || ended_) {
        std::fill_n(out, want, std::int16_t{0});
        return;
    }
    while (want > 0) {
        if (readyAt_ == ready_.size() && !decode()) {
            ended_ = true;
            std::fill_n(out, want, std::int16_t{0});
            return;
        }
        const std::size_t n = std::min(want, ready_.size() - readyAt_);
        // The mixer's own volume, as it scales music: by volume / 128, cut towards zero.
        for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::int16_t>(ready_[readyAt_ + i] * volume_ / 128);
        out += n;
        want -= n;
        readyAt_ += n;
    }
}

void MusicStream::setVolume(int volume) {
    std::lock_guard<std::mutex> lock(m_);
    volume_ = std::clamp(volume, 0, 128);
}

void MusicStream::setPaused(bool paused) {
    std::lock_guard<std::mutex> lock(m_);
    paused_ = paused;
}

bool MusicStream::ended() const {
    std::lock_guard<std::mutex> lock(m_);
    return ended_;
}

} // namespace eng::sdl
