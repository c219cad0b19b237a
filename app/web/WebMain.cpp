// sugarspin in a browser: the page's main loop steps the game one frame per animation frame.
//
// The browser owns the loop (requestAnimationFrame): nothing here waits or paces, and a hidden
// tab, which gets no animation frames, draws nothing. The page passes its URL's parameters as
// the command line (web/shell.html); besides the desktop's options there is the test mode
// `--fixed-step N`: exactly 1/60 s per frame for N frames, then the picture stays still, so a
// browser's picture can be set beside the desktop's headless one of the same frame; and
// `--play-through-touch` (with --autoplay): the built-in player's touches are dispatched as the
// browser's own touch events on the canvas instead of being fed to the game, so its day goes the
// whole way a finger's does.
//
// The page learns how the run went from document.title: "sugarspin: done" when the days asked
// for are played (or the game quits), "sugarspin: frame N" when a fixed-step run stops, and
// "sugarspin: error …" on a failure. Every event line goes to the console as JSON.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/platform/UserDirs.h"
#include "web/platform/BrowserFramePacer.h"
#include "web/platform/BrowserPlatform.h"
#include "web/platform/BrowserTouch.h"

extern "C" void sugar_keep_audio_helpers();  // web/page/library_sugar.js

namespace {

EM_JS(void, sugar_set_title, (const char* text), { document.title = UTF8ToString(text); });
EM_JS(void, sugar_console_line, (const char* text), { console.log(UTF8ToString(text)); });
EM_JS(void, sugar_console_error, (const char* text), { console.error(UTF8ToString(text)); });
EM_JS(void, sugar_game_started, (), {
  if (Module.onGameStarted) Module.onGameStarted();
});

// The built-in player's limit on one day, in game seconds (as on the desktop).
constexpr double kStuckSeconds = 600;

struct WebRun {
  app::Options options;
  std::unique_ptr<app::GameSession> session;
  std::unique_ptr<app::Autoplayer> player;
  int fixedFrames = 0;  // 0: real time
  bool throughTouch = false;
  int frames = 0;
  int days = 0;
  double sinceDay = 0;
};

void finish(const std::string& title, bool failed) {
  emscripten_cancel_main_loop();
  if (failed) sugar_console_error(title.c_str());
  sugar_set_title(title.c_str());
}

void step(void* arg) {
  auto& run = *static_cast<WebRun*>(arg);
  app::GameSession& session = *run.session;
  if (run.player) run.player->tick(session);
  session.frame();  // measured by the browser pacer: no waiting
  ++run.frames;

  if (run.player) {
    run.sinceDay += session.frameSeconds();
    if (run.player->daysPlayed() != run.days) {
      run.days = run.player->daysPlayed();
      run.sinceDay = 0;
    }
    if (run.sinceDay > kStuckSeconds) {
      finish("sugarspin: error: the built-in player is stuck in " + session.world().presentSceneName(), true);
      return;
    }
  }
  if (!session.failure().empty()) {
    finish("sugarspin: error: " + session.failure(), true);
    return;
  }
  if (session.finished()) {
    finish("sugarspin: done", false);
    return;
  }
  if (run.fixedFrames > 0 && run.frames >= run.fixedFrames) finish("sugarspin: frame " + std::to_string(run.frames), false);
}

// Takes the web-only options out of the command line.
std::vector<std::string> takeWebOptions(int argc, char** argv, WebRun& run, std::string& error) {
  std::vector<std::string> rest;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--fixed-step") == 0) {
      const char* n = i + 1 < argc ? argv[++i] : "";
      char* end = nullptr;
      const long frames = std::strtol(n, &end, 10);
      if (!*n || *end || frames < 1 || frames > 1000000) error = "--fixed-step needs a number of frames";
      run.fixedFrames = static_cast<int>(frames);
      continue;
    }
    if (i > 0 && std::strcmp(argv[i], "--play-through-touch") == 0) {
      run.throughTouch = true;
      continue;
    }
    rest.emplace_back(argv[i]);
  }
  return rest;
}

}  // namespace

int main(int argc, char** argv) {
  sugar_keep_audio_helpers();
  static WebRun run;
  std::string error;
  const std::vector<std::string> words = takeWebOptions(argc, argv, run, error);
  std::vector<const char*> args;
  for (const std::string& w : words) args.push_back(w.c_str());
  const app::ParseResult parsed = app::parseCommandLine(static_cast<int>(args.size()), args.data());
  if (error.empty()) error = parsed.error;
  if (!error.empty()) {
    finish("sugarspin: error: " + error, true);
    return 2;
  }
  run.options = parsed.options;
  if (run.throughTouch && (run.options.autoplay.empty() || run.options.autoplayInput != "pointer")) {
    finish("sugarspin: error: --play-through-touch sends the built-in player's touches: it needs --autoplay, "
           "playing by pointer", true);
    return 2;
  }

  // The page's files: content packed under /content, the player's folders below the home the
  // runtime gives (/home/web_user); only the settings outlive the page, in local storage.
  setenv("SUGARSPIN_CONTENT", "/content", 1);
  const auto dirs = engine::UserDirs::fromEnvironment();
  engine::web::installBrowserPlatform({dirs.roots().data / "prefs.json", dirs.roots().pictures});

  engine::log::setSink([](engine::log::Level level, const std::string& area, const std::string& text) {
    const std::string line = area + ": " + text;
    if (level == engine::log::Level::Error) sugar_console_error(line.c_str());
    else sugar_console_line(line.c_str());
  });

  run.session = std::make_unique<app::GameSession>(run.options);
  run.session->events().listen([](const std::string& kind, const nlohmann::json& fields) {
    nlohmann::json line = {{"ev", kind}};
    if (fields.is_object()) line.update(fields);
    sugar_console_line(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  });
  if (!run.session->start(error)) {
    finish("sugarspin: error: " + error, true);
    return 1;
  }
  run.session->setPacer(std::make_unique<engine::web::BrowserFramePacer>(run.fixedFrames > 0));
  if (run.throughTouch) run.session->sendInputThrough(engine::web::dispatchAsBrowserInput);
  if (!run.options.autoplay.empty())
    run.player = std::make_unique<app::Autoplayer>(run.options.autoplay, run.options.stage, run.options.days,
                                                   run.options.seed.value_or(1));
  sugar_game_started();
  // 0 frames a second: the browser's own animation frames; no return into main.
  emscripten_set_main_loop_arg(step, &run, 0, false);
  return 0;
}
