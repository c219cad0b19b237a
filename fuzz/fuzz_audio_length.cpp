// Fuzz target: the WAV / Ogg Vorbis length reader, from the bytes of a sound file.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/audio/AudioLength.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  if (const auto seconds = engine::readAudioLength(in, size)) {
    if (!(*seconds >= 0)) __builtin_trap();  // a length is never negative nor NaN
  }
  return 0;
}
