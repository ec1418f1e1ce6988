#pragma once
// Ogg Vorbis files from the synthesiser's samples, for the long tracks the game streams.
#include <cstdint>
#include <string>
#include <vector>

namespace snd {

// Writes interleaved 16-bit samples as Ogg Vorbis at a VBR quality (-0.1 to 1). The stream
// holds exactly the samples given, so a decoder gives back a loop of the same length.
// The serial number is fixed by the caller, so two builds write the same bytes.
void writeOgg(const std::string& path, const std::vector<std::int16_t>& samples, int rate, int channels,
              float quality, std::uint32_t serial);

}  // namespace snd
