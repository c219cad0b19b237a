// Fuzz target: the user-dirs.dirs file of the desktop (XDG_PICTURES_DIR="$HOME/Pictures").
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/UserDirs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* key : {"XDG_PICTURES_DIR", "XDG_DOWNLOAD_DIR", ""}) {
    if (const auto path = engine::UserDirs::parseUserDirsFile(text, key, "/home/player")) {
      if (!path->is_absolute()) __builtin_trap();  // only "$HOME/…" or "/…" is taken
    }
  }
  return 0;
}
