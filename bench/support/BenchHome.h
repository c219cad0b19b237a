#pragma once
// What every game benchmark shares: a scratch folder for the player's folders (settings, raster
// cache, pictures), never the user's own, removed when the benchmarks are done.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace benchsupport {

// Made on first use under the system's temp folder.
inline const std::filesystem::path& scratchRoot() {
  static const std::filesystem::path root = [] {
    char pattern[] = "/tmp/sugarspin-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::filesystem::path(made ? made : "/tmp/sugarspin-bench");
  }();
  return root;
}

// Points the XDG folders into the scratch folder, silences sound and the log.
inline void usePrivateHome() {
  for (const char* dir : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_PICTURES_DIR"}) {
    const std::filesystem::path p = scratchRoot() / dir;
    std::filesystem::create_directories(p);
    setenv(dir, p.c_str(), 1);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::log::setQuiet(true);
}

// main() of a benchmark program: runs the registered benchmarks, then removes the scratch folder.
inline int runBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(scratchRoot(), ec);
  return 0;
}

}  // namespace benchsupport
