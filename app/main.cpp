// sugarspin: the cotton-candy stand game. See --help for the command line.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/Autoplayer.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/InputReplay.h"
#include "app/Monkey.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/core/EventLog.h"

namespace {

// The process's resident memory in bytes (Linux), 0 when it cannot be read.
long long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * static_cast<long long>(::sysconf(_SC_PAGESIZE));
}

// How long the person after the monkey may take to find the stage menu, in game seconds: long
// enough to leave a day through its popup, wait out a splash and a title, short enough to be a
// clear failure.
constexpr double kFindMenuSeconds = 120;

// Each runner plays the session to its end in one mode and returns the process's exit status.

int failed(const std::string& why) {
  std::fprintf(stderr, "sugarspin: %s\n", why.c_str());
  return 1;
}

// The session's own ending: a failure it met, or the status the game quit with.
int sessionEnd(app::GameSession& session) {
  if (!session.failure().empty()) return failed(session.failure());
  return session.exitStatus();
}

int runScriptSteps(app::GameSession& session, const app::ScriptParse& script) {
  const std::string why = app::runScript(session, script);
  if (!why.empty()) return failed(session.options().scriptFile + ": " + why);
  return sessionEnd(session);
}

// The built-in player; a game that shows it no progress for a minute means it is stuck.
int runAutoplay(app::GameSession& session) {
  const app::Options& options = session.options();
  app::Autoplayer player(options.autoplay, options.stage, options.days, options.seed.value_or(1),
                         app::playerInputFromName(options.autoplayInput));
  int days = 0;
  while (!session.finished()) {
    player.tick(session);
    session.frame();
    if (player.daysPlayed() != days) {
      days = player.daysPlayed();
      // Resident memory at each day's end: a long run shows whether anything piles up.
      session.events().emit("memory", {{"day", days}, {"rss", residentBytes()}});
    }
    if (!player.stuck().empty()) return failed("the built-in player is " + player.stuck());
  }
  return sessionEnd(session);
}

// Random input for a while, then a person's way back to the stage menu.
int runMonkey(app::GameSession& session) {
  const unsigned seed = session.options().seed.value_or(1);
  app::Monkey monkey(seed, session.options().seconds, app::playerInputFromName(session.options().autoplayInput));
  while (!session.finished() && !monkey.done()) {
    monkey.tick(session);
    if (!monkey.done()) session.frame();
  }
  if (!session.failure().empty()) return sessionEnd(session);
  if (session.finished())
    return failed("the game ended during the monkey's play in " + session.world().presentSceneName());
  const std::string stuck = monkey.findTheMenu(session, kFindMenuSeconds);
  if (!stuck.empty()) return failed("after the monkey (seed " + std::to_string(seed) + "): " + stuck);
  std::string seen;
  for (const std::string& v : monkey.visited()) seen += (seen.empty() ? "" : " ") + v;
  std::printf("monkey seed %u: visited %s; back at the stage menu\n", seed, seen.c_str());
  return sessionEnd(session);
}

int runReplay(app::GameSession& session) {
  while (!session.finished()) session.frame();
  if (session.failure().empty())
    std::printf("sugarspin: %s: %d frames replayed, every frame's events as recorded\n",
                session.options().replayFile.c_str(), session.replay()->framesReplayed());
  return sessionEnd(session);
}

// Without a script a headless run lasts --seconds of game time (or until the game quits); a
// window runs until it is closed.
int runPlain(app::GameSession& session) {
  const double limit = session.options().headless ? session.options().seconds : 0;
  double elapsed = 0;
  while (!session.finished() && (limit <= 0 || elapsed < limit)) {
    session.frame();
    elapsed += session.frameSeconds();
  }
  return sessionEnd(session);
}

int runSession(app::GameSession& session, const app::ScriptParse& script) {
  const app::Options& options = session.options();
  if (!options.scriptFile.empty()) return runScriptSteps(session, script);
  if (!options.autoplay.empty()) return runAutoplay(session);
  if (options.monkey) return runMonkey(session);
  if (!options.replayFile.empty()) return runReplay(session);
  return runPlain(session);
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::parseCommandLine(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "sugarspin: %s\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::fputs(app::usageText(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("sugarspin %s\n", SUGAR_VERSION);
    return 0;
  }

  app::ScriptParse script;
  if (!options.scriptFile.empty()) {
    script = app::loadScript(options.scriptFile);
    if (!script.error.empty()) {
      std::fprintf(stderr, "sugarspin: %s\n", script.error.c_str());
      return 2;
    }
  }

  app::GameSession session(options);
  std::string error;
  if (!session.start(error)) return failed(error);
  // Only a script reads the run's events back; other runs write them out and keep nothing.
  if (app::Recorder* rec = session.recorder(); rec && options.scriptFile.empty()) rec->keepEntries(false);
  return runSession(session, script);
}
