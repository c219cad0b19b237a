// A whole day played by the built-in player, headless and without drawing (the null backend), as
// `sugarspin --headless --autoplay --days 1` plays it: game seconds played per wall second.
//
//   bench_day --benchmark_counters_tabular=true
// Day/-1 starts at the splash and goes through the title and the menu like the command above;
// Day/S starts in MainGameScene on stage S. Counters: game_s (the run's game time), wall_ms
// (start-up included), speed (game seconds per wall second, start-up included) and frame_us
// (wall time of one frame, start-up excluded); on a loaded machine also speed_best (the fastest
// of the runs) and speed_cpu (game seconds per second of this thread's CPU, which the other
// programs on the machine disturb less).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Autoplayer.h"
#include "app/GameSession.h"
#include "bench/support/BenchHome.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
  double gameSeconds = 0;
  double wallSeconds = 0;
  double frameSeconds = 0;  // wall time of the frames alone
  double cpuSeconds = 0;    // this thread's CPU time, start-up included
  long frames = 0;
  std::string error;
};

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Run playOneDay(int stage) {
  app::Options options;
  options.headless = true;
  options.autoplay = "good";
  options.days = 1;
  options.seed = 1;
  options.stage = stage;
  if (stage >= 0) options.scene = "MainGameScene";
  Run run;
  const double cpu0 = threadCpuSeconds();
  const auto t0 = Clock::now();
  app::GameSession session(options);
  if (!session.start(run.error)) return run;
  const auto t1 = Clock::now();
  app::Autoplayer player(options.autoplay, options.stage, options.days, 1);
  while (!session.finished()) {
    player.tick(session);
    session.frame();
    run.gameSeconds += session.frameSeconds();
    ++run.frames;
    if (run.gameSeconds > 1200) {
      run.error = "the built-in player is stuck in " + session.world().presentSceneName();
      return run;
    }
  }
  const auto t2 = Clock::now();
  if (!session.failure().empty()) run.error = session.failure();
  run.wallSeconds = std::chrono::duration<double>(t2 - t0).count();
  run.frameSeconds = std::chrono::duration<double>(t2 - t1).count();
  run.cpuSeconds = threadCpuSeconds() - cpu0;
  return run;
}

void BM_Day(benchmark::State& state) {
  benchsupport::usePrivateHome();
  const int stage = static_cast<int>(state.range(0));
  double game = 0, wall = 0, frames = 0, frameWall = 0, cpu = 0, best = 0;
  for (auto _ : state) {
    const Run run = playOneDay(stage);
    if (!run.error.empty()) return state.SkipWithError(run.error.c_str());
    game += run.gameSeconds;
    wall += run.wallSeconds;
    frameWall += run.frameSeconds;
    frames += static_cast<double>(run.frames);
    cpu += run.cpuSeconds;
    if (run.wallSeconds > 0) best = std::max(best, run.gameSeconds / run.wallSeconds);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_s"] = game / n;
  state.counters["wall_ms"] = wall / n * 1e3;
  state.counters["speed"] = wall > 0 ? game / wall : 0;
  state.counters["frame_us"] = frames > 0 ? frameWall / frames * 1e6 : 0;
  state.counters["speed_best"] = best;
  state.counters["speed_cpu"] = cpu > 0 ? game / cpu : 0;
}

BENCHMARK(BM_Day)->Arg(-1)->Arg(0)->Arg(4)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
