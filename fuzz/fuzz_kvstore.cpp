// Fuzz target: the key-value store reading a prefs file of arbitrary bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One scratch folder per process, removed when the run ends.
  struct Scratch {
    std::filesystem::path dir;
    Scratch() : dir(std::filesystem::temp_directory_path() / ("sugarspin-fuzz-kv-" + std::to_string(getpid()))) {
      engine::log::setQuiet(true);
      std::filesystem::create_directories(dir);
    }
    ~Scratch() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  };
  static const Scratch scratch;
  const std::filesystem::path file = scratch.dir / "prefs.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::KeyValueStore store(file);
  (void)store.getInt("BGMMuted", 0);
  (void)store.getFloat("Volume", 1.0f);
  (void)store.getString("Language", "en");
  (void)store.hasKey("SEMuted");
  return 0;
}
