// Rasterising the game's SVG pictures: cold (parse and render), warm (parsed, render again),
// from the disk store (a second start), and texture-cache hits while drawing.
//
//   bench_svg_cache
// StartupColdVsStore reports the first start's and the second start's cost of rasterising
// every picture under MainGame/ at its design size, and their ratio (cold ÷ stored).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdl/SdlRenderSystem.h"
#include "engine/sdl/SvgRasterizer.h"

namespace {

namespace fs = std::filesystem;

const fs::path& spritesRoot() {
  static const fs::path root = fs::path(SUGAR_CONTENT_DIR) / "sprites";
  return root;
}

std::vector<std::string> pictures(const std::string& folder) {
  std::vector<std::string> all;
  std::error_code ec;
  for (auto& e : fs::recursive_directory_iterator(spritesRoot() / folder, ec))
    if (e.path().extension() == ".svg") all.push_back(fs::relative(e.path(), spritesRoot()).replace_extension().string());
  std::sort(all.begin(), all.end());
  return all;
}

// Rasterises every picture at its design size; returns how many.
int rasterizeAll(engine::SvgRasterizer& r, const std::vector<std::string>& names) {
  int n = 0;
  for (const std::string& name : names) {
    auto size = r.size(name);
    if (!size) continue;
    auto image = r.rasterize(name, std::max(1, static_cast<int>(size->x)), std::max(1, static_cast<int>(size->y)));
    benchmark::DoNotOptimize(image);
    n += image ? 1 : 0;
  }
  return n;
}

struct TempDir {
  fs::path path = fs::temp_directory_path() / ("sugarspin-bench-" + std::to_string(::getpid()));
  TempDir() { fs::remove_all(path); }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void BM_RasterizeCold(benchmark::State& state) {
  engine::log::setQuiet(true);
  const auto names = pictures("MainGame/sugar");
  int n = 0;
  for (auto _ : state) {
    engine::SvgRasterizer r(spritesRoot());
    n = rasterizeAll(r, names);
  }
  state.counters["pictures"] = n;
}

void BM_RasterizeWarm(benchmark::State& state) {
  engine::log::setQuiet(true);
  const auto names = pictures("MainGame/sugar");
  engine::SvgRasterizer r(spritesRoot());
  int n = rasterizeAll(r, names);
  for (auto _ : state) n = rasterizeAll(r, names);
  state.counters["pictures"] = n;
}

void BM_RasterizeFromStore(benchmark::State& state) {
  engine::log::setQuiet(true);
  const auto names = pictures("MainGame/sugar");
  TempDir cache;
  {
    engine::SvgRasterizer first(spritesRoot());
    first.setStore(std::make_unique<engine::DiskRasterStore>(cache.path));
    rasterizeAll(first, names);
  }
  int n = 0;
  for (auto _ : state) {
    engine::SvgRasterizer r(spritesRoot());
    r.setStore(std::make_unique<engine::DiskRasterStore>(cache.path));
    n = rasterizeAll(r, names);
  }
  state.counters["pictures"] = n;
}

// A first start against a second one over all of MainGame/, each with a fresh rasterizer.
void BM_StartupColdVsStore(benchmark::State& state) {
  engine::log::setQuiet(true);
  const auto names = pictures("MainGame");
  using clock = std::chrono::steady_clock;
  double cold = 0, stored = 0;
  int n = 0;
  for (auto _ : state) {
    TempDir cache;
    auto t0 = clock::now();
    {
      engine::SvgRasterizer r(spritesRoot());
      r.setStore(std::make_unique<engine::DiskRasterStore>(cache.path));
      n = rasterizeAll(r, names);
    }
    auto t1 = clock::now();
    {
      engine::SvgRasterizer r(spritesRoot());
      r.setStore(std::make_unique<engine::DiskRasterStore>(cache.path));
      rasterizeAll(r, names);
    }
    auto t2 = clock::now();
    cold += std::chrono::duration<double>(t1 - t0).count();
    stored += std::chrono::duration<double>(t2 - t1).count();
  }
  const double k = static_cast<double>(state.iterations());
  state.counters["cold_ms"] = cold / k * 1e3;
  state.counters["stored_ms"] = stored / k * 1e3;
  state.counters["ratio"] = stored > 0 ? cold / stored : 0;
  state.counters["pictures"] = n;
}

// Looking up a texture that is already in the cache, as every drawn sprite does.
void BM_TextureCacheHit(benchmark::State& state) {
  engine::log::setQuiet(true);
  engine::World world;
  engine::SdlRenderSystem::Options options;
  options.window.offscreen = true;
  options.window.size = {64, 64};
  std::string error;
  auto sdl = engine::SdlRenderSystem::open(world, options, error);
  if (!sdl) return state.SkipWithError(error.c_str());
  const auto names = pictures("MainGame/sugar");
  auto& cache = sdl->renderer().textures();
  for (auto& n : names) cache.texture(n, {120, 120});
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.texture(names[i], {118, 118}));
    i = (i + 1) % names.size();
  }
}

BENCHMARK(BM_RasterizeCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasterizeWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasterizeFromStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupColdVsStore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TextureCacheHit);

}  // namespace

BENCHMARK_MAIN();
