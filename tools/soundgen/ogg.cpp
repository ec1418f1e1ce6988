/*
 * Encodes interleaved 16-bit samples into an Ogg Vorbis file in one pass. writeOgg sets up the
 * libvorbis state, writes the three header packets, then feeds the audio in blocks and calls drain
 * after each. drain turns finished blocks into packets and packets into pages, which writePage
 * puts in the file. Encoder holds the state these steps share.
 */
#include "ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace snd {

namespace {

// The encoder's state, torn down in the reverse order of its making whatever happens.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set one by one as writeOgg makes each part. If the encoder refuses the settings, all three
    // are still false and the destructor clears only info and comment.
    bool dspReady = false, blockReady = false, streamReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (streamReady) ogg_stream_clear(&stream);
        if (blockReady) vorbis_block_clear(&block);
        if (dspReady) vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// The page points into the stream's own memory, so it must be written before the next call on that
// stream.
void writePage(std::ofstream& f, const ogg_page& page) {
    f.write(reinterpret_cast<const char*>(page.header), page.header_len);
    f.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Takes every packet the encoder has ready into the stream, and every full page to the file.
void drain(Encoder& e, std::ofstream& f) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // No packet is taken here: the bitrate manager gets the block and hands out its packets
        // below.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page) != 0) writePage(f, page);
        }
    }
}

}  // namespace

void writeOgg(const std::string& path, const std::vector<std::int16_t>& samples, int rate, int channels,
              float quality, std::uint32_t serial) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, channels, rate, quality) != 0)
        throw std::runtime_error("the Vorbis encoder refuses " + std::to_string(channels) + " channels at " +
                                 std::to_string(rate) + " Hz");
    vorbis_comment_add_tag(&e.comment, "ENCODER", "quabrix soundgen");
    vorbis_analysis_init(&e.dsp, &e.info);
    e.dspReady = true;
    vorbis_block_init(&e.dsp, &e.block);
    e.blockReady = true;
    // The mask keeps the serial from turning negative as an int: 0x80000005 becomes 5.
    ogg_stream_init(&e.stream, static_cast<int>(serial & 0x7fffffff));
    e.streamReady = true;

    std::ofstream f(path, std::ios::binary);
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The audio starts on a page of its own, as decoders expect.
    while (ogg_stream_flush(&e.stream, &page) != 0) writePage(f, page);

    // An incomplete last frame is dropped: 7 samples in 2 channels make 3 frames.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    constexpr std::size_t kBlock = 4096;
    for (std::size_t at = 0; at < frames; at += kBlock) {
        std::size_t n = std::min(kBlock, frames - at);
        // libvorbis wants one float array per channel, so the samples are taken apart here.
        float** buf = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buf[c][i] = samples[(at + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] / 32768.0f;
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        drain(e, f);
    }
    // The end of the stream: its last page carries the exact sample count.
    vorbis_analysis_wrote(&e.dsp, 0);
    drain(e, f);
    while (ogg_stream_flush(&e.stream, &page) != 0) writePage(f, page);
    // Stream errors stick, so this check also sees a failed open.
    if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace snd
