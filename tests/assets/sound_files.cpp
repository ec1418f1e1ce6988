/*
 * Decodes a whole sound file into interleaved doubles and reports failure through the error string
 * of the result, not by throwing. decodeSound reads the first twelve bytes and chooses by them,
 * not by the file's extension: a RIFF/WAVE file is loaded whole and walked chunk by chunk, an Ogg
 * file is opened again by libvorbisfile and read in blocks. Both paths fill the same Decoded, so
 * callers can compare files whatever their format. Check error before using the samples.
 */
#include "sound_files.h"

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace assets_test {

namespace {

Decoded failed(std::string why) {
    Decoded d;
    d.error = std::move(why);
    return d;
}

std::uint32_t le32(const std::uint8_t* p) {
    // Each byte is widened before its shift: a top byte of 0x80 or more shifted by 24 as a plain
    // int would overflow.
    return p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

Decoded decodeWav(const std::vector<std::uint8_t>& b) {
    Decoded d;
    d.codec = "pcm16";
    // The twelve-byte RIFF header was checked by decodeSound, so the first chunk starts right
    // after it.
    std::size_t at = 12;
    bool fmt = false, data = false;
    while (at + 8 <= b.size()) {
        std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        std::uint32_t len = le32(&b[at + 4]);
        std::size_t body = at + 8;
        // This check comes before any read of the chunk's body, so the reads below stay inside the
        // buffer.
        if (body + len > b.size()) return failed("a chunk runs past the end of the file");
        if (id == "fmt " && len >= 16) {
            if (le16(&b[body]) != 1 || le16(&b[body + 14]) != 16) return failed("not 16-bit PCM");
            d.channels = le16(&b[body + 2]);
            d.rate = static_cast<int>(le32(&b[body + 4]));
            fmt = true;
        } else if (id == "data" && fmt) {
            // Two bytes make one sample, counted over all channels: 8 bytes of stereo give 4
            // samples, which is 2 frames.
            d.samples.resize(len / 2);
            for (std::size_t i = 0; i < d.samples.size(); ++i)
                d.samples[i] = static_cast<std::int16_t>(le16(&b[body + 2 * i])) / 32768.0;
            data = true;
        }
        // RIFF pads chunks to an even length: a 5-byte body at 20 ends at 25, and the next chunk
        // starts at 26.
        at = body + len + (len & 1);
    }
    if (!data) return failed("no format or no data chunk");
    return d;
}

Decoded decodeVorbis(const std::filesystem::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return failed("not an Ogg Vorbis stream");
    Decoded d;
    d.codec = "vorbis";
    const vorbis_info* info = ov_info(&vf, -1);
    d.rate = static_cast<int>(info->rate);
    d.channels = info->channels;
    // Floats, not ov_read's 16 bits: an overshoot of the codec must show, not be clipped away.
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // n counts samples per channel, not the total, and pcm holds one array per channel; the
        // loops below interleave them.
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            ov_clear(&vf);
            return failed("the stream is damaged");
        }
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < d.channels; ++c) d.samples.push_back(pcm[c][i]);
    }
    // On a length mismatch the samples stay in the result beside the error.
    if (static_cast<ogg_int64_t>(d.frames()) != ov_pcm_total(&vf, -1)) d.error = "decoded length differs from the stream's own";
    ov_clear(&vf);
    return d;
}

}  // namespace

std::vector<double> Decoded::channel(int c) const {
    std::vector<double> out;
    // Channel 1 of a stereo file takes samples 1, 3, 5 and so on; c must lie in 0..channels-1.
    for (std::size_t i = static_cast<std::size_t>(c); i < samples.size(); i += static_cast<std::size_t>(channels))
        out.push_back(samples[i]);
    return out;
}

Decoded decodeSound(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> head(12);
    if (!in.read(reinterpret_cast<char*>(head.data()), 12)) return failed(file.string() + " is missing or too short");
    std::string magic(head.begin(), head.begin() + 4);
    if (magic == "OggS") return decodeVorbis(file);
    if (magic == "RIFF" && std::string(head.begin() + 8, head.end()) == "WAVE") {
        // The header read has moved the stream on by twelve bytes, and decodeWav needs the file
        // from its first byte.
        in.seekg(0);
        return decodeWav({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
    return failed(file.string() + " is neither WAV nor Ogg");
}

}  // namespace assets_test
