#pragma once
// Reads how long a sound file plays, from its headers alone: no decoding and no audio device,
// so headless runs know when a one-shot ends.
//
//   Ogg Vorbis: the sample rate from the identification header, the sample count from the
//               granule position of the stream's last page.
//   WAV (RIFF): the "data" chunk's size over the "fmt " chunk's bytes per second.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>

namespace engine {

// The length in seconds; nullopt when the file is missing, not Ogg Vorbis or WAV, or damaged.
std::optional<double> readAudioLength(const std::filesystem::path& file);
// The same from a stream of `size` bytes (the file's length; WAV writers that stream leave the
// data size open).
std::optional<double> readAudioLength(std::istream& in, uint64_t size);

}  // namespace engine
