// Start-up: from spawning the game to its first splash frame drawn, against a bare SDL program
// (bench/baseline/bare_sdl.cpp: an offscreen window at the design size, one frame drawn and read
// back) spawned in the same run; and what the disk raster cache saves a second start.
//
//   bench_startup --benchmark_counters_tabular=true
// Process (each repetition spawns the bare program, the game on a cold raster cache and the game
// on a warm one, in turn; medians):
//   bare_ms    bare_sdl, spawn to exit
//   cold_ms    `sugarspin --headless --record DIR --script ONE_FRAME` on an empty cache folder:
//              start, the splash scene, its first frame drawn and saved as the record's PNG, exit
//              (all three share one GL shader cache, filled before the first measurement, so the
//              cold start differs from the warm one by the game's own raster cache only)
//   warm_ms    the same on the cache the cold start left
//   png_ms     encoding and writing that frame's PNG (in this process), which the bare program
//              does not do; warm_vs_bare = (warm_ms − png_ms) ÷ bare_ms (the goal is at most 2)
// Rasterising (in this process): the pictures a start draws, from the splash to the title's first
// frame, at the sizes the texture cache rasterises them for, with a cold and a warm store:
//   raster_cold_ms, raster_warm_ms, raster_ratio = cold ÷ warm (the goal is at least 10)
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "bench/support/BenchHome.h"
#include "bench/support/QuietSpawn.h"
#include "engine/core/Log.h"
#include "engine/platform/Image.h"
#include "engine/platform/PngCodec.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/SvgRasterizer.h"
#include "engine/sdl/TextureCache.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Spawns argv with the environment plus `extra` (NAME=VALUE), waits; the wall time in ms, or a
// negative number when it failed.
double timedRun(const std::vector<std::string>& argv, const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string& x) {
      return x.compare(0, name.size() + 1, name + "=") == 0;
    });
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  const auto t0 = Clock::now();
  const pid_t pid = benchsupport::spawnQuiet(argv, env);
  if (pid < 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const double ms = msSince(t0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::vector<std::string> gameEnvironment(const fs::path& home) {
  return {"XDG_CACHE_HOME=" + (home / "cache").string(), "XDG_DATA_HOME=" + (home / "data").string(),
          "XDG_CONFIG_HOME=" + (home / "config").string(), "XDG_PICTURES_DIR=" + (home / "pictures").string(),
          "SDL_AUDIODRIVER=dummy"};
}

void BM_StartToFirstFrame(benchmark::State& state) {
  const fs::path root = benchsupport::scratchRoot() / "process";
  fs::create_directories(root);
  const fs::path script = root / "one_frame.txt";
  std::ofstream(script) << "# the first frame: drawn, and saved by the record\nwait 0.01\n";
  std::vector<double> bare, cold, warm;
  // One shader cache for every program: Mesa keeps it under the cache folder otherwise, so the
  // game's empty cache folder would also mean compiling every shader again, and the bare
  // program's would not.
  const std::string shaders = "MESA_SHADER_CACHE_DIR=" + (root / "shaders").string();
  {
    const fs::path home = root / "filling";
    auto env = gameEnvironment(home);
    env.push_back(shaders);
    timedRun({BARE_SDL_BINARY}, {shaders});
    timedRun({SUGAR_BINARY, "--headless", "--record", (home / "r").string(), "--script", script.string()}, env);
    fs::remove_all(home);
  }
  int rep = 0;
  for (auto _ : state) {
    ++rep;
    const double b = timedRun({BARE_SDL_BINARY}, {shaders});
    const fs::path home = root / ("home" + std::to_string(rep));
    fs::remove_all(home);
    auto env = gameEnvironment(home);
    env.push_back(shaders);
    auto game = [&](const std::string& record) {
      return timedRun({SUGAR_BINARY, "--headless", "--record", (home / record).string(), "--script", script.string()}, env);
    };
    const double c = game("cold"), w = game("warm");
    fs::remove_all(home);
    if (b < 0 || c < 0 || w < 0) return state.SkipWithError("a program failed (run it by hand to see why)");
    bare.push_back(b);
    cold.push_back(c);
    warm.push_back(w);
  }
  // What the record adds to the game's first frame: the PNG of a design-sized frame.
  engine::Image frame(1280, 1920, 3);
  for (size_t i = 0; i < frame.bytes().size(); ++i) frame.bytes()[i] = static_cast<uint8_t>((i * 7 / 3000) & 255);
  std::vector<double> png;
  for (int i = 0; i < 5; ++i) {
    const auto t0 = Clock::now();
    engine::savePng(frame, root / "frame.png");
    png.push_back(msSince(t0));
  }
  const double pngMs = median(png);
  state.counters["bare_ms"] = median(bare);
  state.counters["cold_ms"] = median(cold);
  state.counters["warm_ms"] = median(warm);
  state.counters["png_ms"] = pngMs;
  state.counters["warm_vs_bare"] = median(bare) > 0 ? (median(warm) - pngMs) / median(bare) : 0;
  state.counters["cold_vs_bare"] = median(bare) > 0 ? (median(cold) - pngMs) / median(bare) : 0;
}

// The pictures a start draws, with their drawn sizes, from the splash's first frame to the
// title's: a headless session's draw lists (the null backend knows the pictures' sizes); each
// picture and size bucket once.
std::vector<engine::DrawItem> startPictures() {
  const fs::path home = benchsupport::scratchRoot() / "lists";
  for (const std::string& kv : gameEnvironment(home)) {
    const auto eq = kv.find('=');
    setenv(kv.substr(0, eq).c_str(), kv.substr(eq + 1).c_str(), 1);
  }
  app::Options o;
  o.headless = true;
  app::GameSession session(o);
  std::string error;
  std::vector<engine::DrawItem> out;
  if (!session.start(error)) return out;
  std::set<std::pair<std::string, int>> seen;
  for (int frame = 0; frame < 60 * 20 && !session.finished(); ++frame) {
    for (const engine::DrawItem& d : engine::DrawList::build(session.world()).items) {
      if (d.kind != engine::DrawItem::Kind::Picture || d.picture.empty() || d.picture[0] == '@') continue;
      if (seen.insert({d.picture, engine::TextureCache::bucketOf(std::max(d.size.x, d.size.y))}).second) out.push_back(d);
    }
    if (session.world().presentSceneName() == "TitleScene") break;
    session.frame();
  }
  return out;
}

// The pixel size the texture cache rasterises a picture of `viewBox` at when drawn at `drawn`.
std::pair<int, int> rasterSize(engine::Vec2 viewBox, engine::Vec2 drawn) {
  const float k = std::max(drawn.x / viewBox.x, drawn.y / viewBox.y);
  const float longer = std::max(viewBox.x, viewBox.y);
  const float side = engine::TextureCache::bucketSize(engine::TextureCache::bucketOf(k * longer));
  const float s = side / longer;
  return {std::max(1, static_cast<int>(std::ceil(viewBox.x * s - 1e-3f))),
          std::max(1, static_cast<int>(std::ceil(viewBox.y * s - 1e-3f)))};
}

void BM_StartRasterCache(benchmark::State& state) {
  engine::log::setQuiet(true);
  const auto items = startPictures();
  if (items.empty()) return state.SkipWithError("the start draws no pictures");
  const fs::path sprites = fs::path(SUGAR_CONTENT_DIR) / "sprites";
  // One start: a new rasterizer (nothing parsed) on the store folder, every picture's size and
  // its rasterisation at the drawn size.
  double megabytes = 0;
  auto start = [&](const fs::path& store, int& rendered) {
    engine::SvgRasterizer rasterizer(sprites);
    rasterizer.setStore(std::make_unique<engine::DiskRasterStore>(store));
    megabytes = 0;
    const auto t0 = Clock::now();
    for (const engine::DrawItem& d : items) {
      const auto viewBox = rasterizer.size(d.picture);
      if (!viewBox) continue;
      const auto [w, h] = rasterSize(*viewBox, d.size);
      auto image = rasterizer.rasterize(d.picture, w, h);
      megabytes += image ? static_cast<double>(image->pixels.size()) * 4 / 1e6 : 0;
      benchmark::DoNotOptimize(image);
    }
    const double ms = msSince(t0);
    rendered = rasterizer.rendered();
    return ms;
  };
  std::vector<double> cold, warm;
  int coldRendered = 0, warmRendered = 0, rep = 0;
  for (auto _ : state) {
    const fs::path store = benchsupport::scratchRoot() / ("store" + std::to_string(++rep));
    fs::remove_all(store);
    cold.push_back(start(store, coldRendered));
    warm.push_back(start(store, warmRendered));
    fs::remove_all(store);
  }
  state.counters["pictures"] = static_cast<double>(items.size());
  state.counters["pixels_mb"] = megabytes;
  state.counters["rendered_cold"] = coldRendered;
  state.counters["rendered_warm"] = warmRendered;
  state.counters["raster_cold_ms"] = median(cold);
  state.counters["raster_warm_ms"] = median(warm);
  state.counters["raster_ratio"] = median(warm) > 0 ? median(cold) / median(warm) : 0;
}

BENCHMARK(BM_StartToFirstFrame)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartRasterCache)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
