// sugarspin: the cotton-candy stand game. See --help for the command line.
#include <cstdio>

#include "app/Autoplayer.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"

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
  if (!session.start(error)) {
    std::fprintf(stderr, "sugarspin: %s\n", error.c_str());
    return 1;
  }

  if (!options.scriptFile.empty()) {
    const std::string why = app::runScript(session, script);
    if (!why.empty()) {
      std::fprintf(stderr, "sugarspin: %s: %s\n", options.scriptFile.c_str(), why.c_str());
      return 1;
    }
    if (!session.failure().empty()) {
      std::fprintf(stderr, "sugarspin: %s\n", session.failure().c_str());
      return 1;
    }
    return session.exitStatus();
  }

  if (!options.autoplay.empty()) {
    // The built-in player; a day that takes it more than ten minutes means it is stuck.
    app::Autoplayer player(options.autoplay, options.stage, options.days, options.seed.value_or(1));
    double sinceDay = 0;
    int days = 0;
    while (!session.finished()) {
      player.tick(session);
      session.frame();
      sinceDay += session.frameSeconds();
      if (player.daysPlayed() != days) {
        days = player.daysPlayed();
        sinceDay = 0;
      }
      if (sinceDay > 600) {
        std::fprintf(stderr, "sugarspin: the built-in player is stuck in %s\n",
                     session.world().presentSceneName().c_str());
        return 1;
      }
    }
  } else {
    // Without a script a headless run lasts --seconds of game time (or until the game quits);
    // a window runs until it is closed.
    const double limit = options.headless ? options.seconds : 0;
    double elapsed = 0;
    while (!session.finished() && (limit <= 0 || elapsed < limit)) {
      session.frame();
      elapsed += session.frameSeconds();
    }
  }
  if (!session.failure().empty()) {
    std::fprintf(stderr, "sugarspin: %s\n", session.failure().c_str());
    return 1;
  }
  return session.exitStatus();
}
