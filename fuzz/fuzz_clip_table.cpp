// Fuzz target: the clip table (a JSON object of clip name to sound file), whose entries name
// files beside it; a sound file written from the input after a NUL byte is there to be found as
// "clip.wav" and measured.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "engine/audio/ClipTable.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::log::setQuiet(true), true);
  (void)quiet;
  const auto [table, sound] = fuzzing::splitAtNul({reinterpret_cast<const char*>(data), size});
  fuzzing::writeScratch("audio/clip.wav", sound);
  engine::log::resetOnce();
  std::string problem;
  (void)engine::parseClipTable(std::string(table), fuzzing::scratchFolder() / "audio" / "clips.json", problem);
  return 0;
}
