#pragma once
// Writes small PCM WAV files for the audio tests: silence of a given length, optionally with an
// extra chunk before the samples or a "streaming" size, as some writers leave them.
#include <cstdint>
#include <string>

namespace testing_support {

struct WavSpec {
  uint32_t sampleRate = 8000;
  uint16_t channels = 1;
  uint16_t bitsPerSample = 8;
  uint32_t frames = 8000;
  bool extraChunkFirst = false;  // an odd-sized "LIST" chunk before "fmt " and "data"
  bool streamingSize = false;    // data size written as 0xFFFFFFFF
};

inline std::string makeWav(const WavSpec& spec) {
  auto u32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
  const uint16_t blockAlign = static_cast<uint16_t>(spec.channels * spec.bitsPerSample / 8);
  const uint32_t dataBytes = spec.frames * blockAlign;
  std::string body = "WAVE";
  if (spec.extraChunkFirst) body += "LIST" + u32(3) + "abc" + std::string(1, '\0');
  body += "fmt " + u32(16) + u16(1) + u16(spec.channels) + u32(spec.sampleRate) +
          u32(spec.sampleRate * blockAlign) + u16(blockAlign) + u16(spec.bitsPerSample);
  // 8-bit PCM is unsigned: 128 is silence.
  body += "data" + u32(spec.streamingSize ? 0xFFFFFFFFu : dataBytes) +
          std::string(dataBytes, spec.bitsPerSample == 8 ? '\x80' : '\0');
  return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

}  // namespace testing_support
