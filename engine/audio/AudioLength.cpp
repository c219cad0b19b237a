#include "engine/audio/AudioLength.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

uint32_t le32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint64_t le64(const unsigned char* p) { return uint64_t{le32(p)} | uint64_t{le32(p + 4)} << 32; }

bool readExactly(std::istream& in, unsigned char* out, size_t count) {
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
  return static_cast<size_t>(in.gcount()) == count;
}

// Walks the Ogg pages by their headers, skipping the bodies. The first page of a Vorbis stream
// carries the identification header whole (the format requires it), which gives the sample
// rate; the last granule position seen for that stream is its length in samples.
std::optional<double> oggVorbisLength(std::istream& in) {
  constexpr size_t kPageHeader = 27;
  std::array<unsigned char, kPageHeader> header{};
  std::array<unsigned char, 255> lacing{};
  uint32_t serial = 0;
  uint32_t sampleRate = 0;
  int64_t lastGranule = -1;
  bool first = true;
  in.seekg(0);
  while (readExactly(in, header.data(), kPageHeader)) {
    if (std::memcmp(header.data(), "OggS", 4) != 0 || header[4] != 0) break;  // damaged tail
    const uint64_t granule = le64(&header[6]);
    const uint32_t pageSerial = le32(&header[14]);
    const size_t segments = header[26];
    if (!readExactly(in, lacing.data(), segments)) break;
    size_t bodySize = 0;
    for (size_t i = 0; i < segments; ++i) bodySize += lacing[i];
    if (first) {
      // Identification packet: type 1, "vorbis", version (4), channels (1), sample rate (4).
      std::array<unsigned char, 16> id{};
      if (bodySize < id.size() || !readExactly(in, id.data(), id.size())) return std::nullopt;
      if (id[0] != 1 || std::memcmp(&id[1], "vorbis", 6) != 0) return std::nullopt;
      sampleRate = le32(&id[12]);
      if (sampleRate == 0) return std::nullopt;
      serial = pageSerial;
      bodySize -= id.size();
      first = false;
    }
    // All ones means "no packet ends on this page".
    if (pageSerial == serial && granule != UINT64_MAX) lastGranule = static_cast<int64_t>(granule);
    in.seekg(static_cast<std::streamoff>(bodySize), std::ios::cur);
  }
  if (first || lastGranule < 0) return std::nullopt;
  return static_cast<double>(lastGranule) / sampleRate;
}

std::optional<double> wavLength(std::istream& in, uint64_t fileSize) {
  std::array<unsigned char, 8> chunk{};
  uint32_t bytesPerSecond = 0;
  in.seekg(12);
  while (readExactly(in, chunk.data(), chunk.size())) {
    const uint32_t size = le32(&chunk[4]);
    const uint64_t bodyStart = static_cast<uint64_t>(in.tellg());
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
      std::array<unsigned char, 16> fmt{};
      if (size < fmt.size() || !readExactly(in, fmt.data(), fmt.size())) return std::nullopt;
      bytesPerSecond = le32(&fmt[8]);
    } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
      if (bytesPerSecond == 0) return std::nullopt;  // "fmt " must come first
      // Writers that stream set the size to all ones (or too large); the file's end is the truth.
      const uint64_t available = fileSize > bodyStart ? fileSize - bodyStart : 0;
      const uint64_t bytes = size > available ? available : size;
      return static_cast<double>(bytes) / bytesPerSecond;
    }
    // Chunks are padded to an even size.
    in.seekg(static_cast<std::streamoff>(bodyStart + size + (size & 1)));
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> readAudioLength(std::istream& in, uint64_t size) {
  std::array<unsigned char, 12> magic{};
  if (!in || !readExactly(in, magic.data(), magic.size())) return std::nullopt;
  if (std::memcmp(magic.data(), "OggS", 4) == 0) return oggVorbisLength(in);
  if (std::memcmp(magic.data(), "RIFF", 4) == 0 && std::memcmp(&magic[8], "WAVE", 4) == 0) {
    return wavLength(in, size);
  }
  return std::nullopt;
}

std::optional<double> readAudioLength(const std::filesystem::path& file) {
  // A FIFO or a device in the clip table would block or never end.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const uint64_t fileSize = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  return readAudioLength(in, fileSize);
}

}  // namespace engine
