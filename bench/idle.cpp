// The CPU a window costs while the player looks at it, under a virtual X server (Xvfb, started
// here), side by side with bare SDL loops of the same window size:
//   Idle/frozen     the stage menu with its quit popup open (game time stands still)
//   Idle/menu       the stage menu left alone (its balloon and clouds move)
//   Idle/title      the title screen left alone
//   Idle/bare60     a bare loop drawing one window-sized texture 60 times a second
//   Idle/bareWait   a bare loop that waits for events
// Each program runs SUGAR_IDLE_SECONDS (20 by default) after a 4 s settling time; `cpu_pct` is
// its user + system CPU over that time as a share of one core (100 = one core busy).
//
//   bench_idle --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/BenchHome.h"
#include "bench/support/QuietSpawn.h"


namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 600, kHeight = 900;  // the window's size for the game and the bare loops
constexpr double kSettle = 4;

double idleSeconds() {
  const char* s = std::getenv("SUGAR_IDLE_SECONDS");
  return s && std::atof(s) > 0 ? std::atof(s) : 20;
}

// User + system CPU seconds of a running process.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string f;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i)
    if (i == 14 || i == 15) ticks += std::atof(f.c_str());
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A virtual X server for the whole run.
struct Display {
  pid_t server = -1;
  std::string name;
  Display() {
    int fds[2];
    if (pipe(fds) != 0) return;
    server = benchsupport::spawnQuiet(
        {"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name = ":" + number;
  }
  ~Display() {
    if (server > 0) {
      kill(server, SIGTERM);
      waitpid(server, nullptr, 0);
    }
  }
};

Display& display() {
  static Display d;
  return d;
}

enum Case { kFrozen, kMenu, kTitle, kBare60, kBareWait };

void BM_Idle(benchmark::State& state) {
  benchsupport::usePrivateHome();
  if (!fs::exists("/usr/bin/Xvfb")) return state.SkipWithError("needs Xvfb (the xvfb package)");
  if (display().name.empty()) return state.SkipWithError("Xvfb did not start");
  const double seconds = idleSeconds();
  // Scripts in a window count their waits in frames of the last frame's length, so they are only
  // roughly real time: ask for far longer and end the program once measured.
  const int runFor = static_cast<int>(10 * (kSettle + seconds) + 60);
  const fs::path script = benchsupport::scratchRoot() / "idle.txt";
  std::vector<std::string> env = {"DISPLAY=" + display().name, "SDL_AUDIODRIVER=dummy", "LANG=C.UTF-8",
                                  "HOME=" + benchsupport::scratchRoot().string()};
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_PICTURES_DIR", "LP_NUM_THREADS"})
    if (const char* v = std::getenv(name)) env.push_back(std::string(name) + "=" + v);
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  std::vector<std::string> args;
  switch (static_cast<Case>(state.range(0))) {
    case kFrozen:
      std::ofstream(script) << "wait 2\nkey Escape\nwait " << runFor << "\n";
      args = {SUGAR_BINARY, "--scene", "Menu1Scene", "--window", size, "--script", script.string()};
      break;
    case kMenu:
    case kTitle:
      std::ofstream(script) << "wait " << runFor << "\n";
      args = {SUGAR_BINARY, "--scene", state.range(0) == kMenu ? "Menu1Scene" : "TitleScene", "--window", size,
              "--script", script.string()};
      break;
    case kBare60:
    case kBareWait:
      args = {BARE_LOOP_BINARY, std::to_string(kWidth), std::to_string(kHeight), std::to_string(runFor)};
      if (state.range(0) == kBareWait) args.push_back("--wait");
      break;
  }
  double share = 0;
  for (auto _ : state) {
    const pid_t pid = benchsupport::spawnQuiet(args, env);
    if (pid <= 0) return state.SkipWithError("cannot start the program");
    usleep(static_cast<useconds_t>(kSettle * 1e6));
    const double before = cpuSeconds(pid);
    usleep(static_cast<useconds_t>(seconds * 1e6));
    share = (cpuSeconds(pid) - before) / seconds;
    const bool ended = waitpid(pid, nullptr, WNOHANG) == pid;  // a program that quit early costs nothing
    if (!ended) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    if (ended) return state.SkipWithError("the program ended before the measurement did (run it by hand)");
  }
  state.counters["cpu_pct"] = share * 100;
  state.counters["seconds"] = seconds;
}

BENCHMARK(BM_Idle)
    ->ArgName("case")
    ->Arg(kFrozen)->Arg(kMenu)->Arg(kTitle)->Arg(kBare60)->Arg(kBareWait)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
