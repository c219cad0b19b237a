#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

#include "app/ScreenLimits.h"

namespace app {
namespace {
bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
  long long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}
}  // namespace

const char* usageText() {
  return "usage: sugarspin [options]\n"
         "  --headless              run without window or sound, on a virtual clock\n"
         "  --autoplay[=good|sloppy] the built-in player plays (sloppy makes some wrong candies)\n"
         "  --monkey                random taps, drags and keys (see --seconds), then find the\n"
         "                          stage menu as a person would; fails if it cannot\n"
         "  --days N                stop after N days\n"
         "  --stage S               first stage (0-4)\n"
         "  --seed N                seed of every random draw\n"
         "  --record DIR            write events.jsonl and screenshots to DIR\n"
         "  --events FILE           write the events alone to FILE\n"
         "  --script FILE           run the steps of FILE (headless)\n"
         "  --save-input FILE       write the run's input, frame by frame, to FILE\n"
         "  --replay FILE           play the input saved in FILE again (headless or in a window);\n"
         "                          stops at the first frame whose events differ\n"
         "  --play-through FILE     the built-in player's or the monkey's taps, drags and keys go to\n"
         "                          FILE (one a line) for a desktop driver to play into the window\n"
         "  --window WxH            window (or virtual screen) size in pixels\n"
         "  --fullscreen            start in fullscreen\n"
         "  --scene NAME            start in that scene\n"
         "  --seconds N             length of a headless run without script or autoplay (30),\n"
         "                          or of the monkey's play (7200)\n"
         "  --help, --version\n";
}

namespace {
ParseResult parseArguments(int argc, const char* const* argv) {
  ParseResult r;
  Options& o = r.options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasInlineValue = false;
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInlineValue = true;
    }
    auto needValue = [&](const char* what) -> bool {
      if (hasInlineValue) return true;
      if (i + 1 >= argc) {
        r.error = arg + " needs " + what;
        return false;
      }
      value = argv[++i];
      return true;
    };
    long long n = 0;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--autoplay") {
      o.autoplay = hasInlineValue ? value : "good";
      if (o.autoplay != "good" && o.autoplay != "sloppy") {
        r.error = "--autoplay takes good or sloppy, not '" + value + "'";
        return r;
      }
    } else if (arg == "--monkey") {
      o.monkey = true;
    } else if (arg == "--record") {
      if (!needValue("a directory")) return r;
      o.recordDir = value;
    } else if (arg == "--events") {
      if (!needValue("a file")) return r;
      o.eventsFile = value;
    } else if (arg == "--script") {
      if (!needValue("a file")) return r;
      o.scriptFile = value;
    } else if (arg == "--save-input") {
      if (!needValue("a file")) return r;
      o.saveInputFile = value;
    } else if (arg == "--replay") {
      if (!needValue("a file")) return r;
      o.replayFile = value;
    } else if (arg == "--play-through") {
      if (!needValue("a file")) return r;
      o.playThroughFile = value;
    } else if (arg == "--scene") {
      if (!needValue("a scene name")) return r;
      o.scene = value;
    } else if (arg == "--seconds") {
      if (!needValue("a number")) return r;
      if (!parseInt(value, 1, 86400, n)) {
        r.error = "--seconds takes a positive whole number, not '" + value + "'";
        return r;
      }
      o.seconds = static_cast<double>(n);
      o.secondsGiven = true;
    } else if (arg == "--seed") {
      if (!needValue("a number")) return r;
      if (!parseInt(value, 0, 4294967295LL, n)) {
        r.error = "--seed takes a number from 0 to 4294967295, not '" + value + "'";
        return r;
      }
      o.seed = static_cast<unsigned>(n);
    } else if (arg == "--days") {
      if (!needValue("a number")) return r;
      if (!parseInt(value, 1, 100000, n)) {
        r.error = "--days takes a positive number, not '" + value + "'";
        return r;
      }
      o.days = static_cast<int>(n);
    } else if (arg == "--stage") {
      if (!needValue("a number")) return r;
      if (!parseInt(value, 0, 4, n)) {
        r.error = "--stage takes 0 to 4, not '" + value + "'";
        return r;
      }
      o.stage = static_cast<int>(n);
    } else if (arg == "--window") {
      if (!needValue("WxH")) return r;
      const auto x = value.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !parseInt(value.substr(0, x), kMinWindowSide, kMaxScreenSide, w) ||
          !parseInt(value.substr(x + 1), kMinWindowSide, kMaxScreenSide, h) || !screenFits(w, h)) {
        r.error = "--window takes WxH, for example 720x1080, each side 64 to 8192 pixels and no more pixels than "
                  "7680x4320, not '" + value + "'";
        return r;
      }
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else {
      r.error = "unknown option '" + std::string(argv[i]) + "' (see --help)";
      return r;
    }
  }
  if (o.monkey && (!o.autoplay.empty() || !o.scriptFile.empty())) {
    r.error = "--monkey plays alone: not with --autoplay or --script";
    return r;
  }
  if (!o.replayFile.empty() && (o.monkey || !o.autoplay.empty() || !o.scriptFile.empty() || o.seed ||
                                 o.windowWidth || o.stage >= 0 || !o.scene.empty() || !o.saveInputFile.empty())) {
    r.error = "--replay takes the seed, screen, stage and input from its file: not with --autoplay, --monkey, "
              "--script, --seed, --window, --stage, --scene or --save-input";
    return r;
  }
  if (!o.playThroughFile.empty() && (o.headless || (o.autoplay.empty() && !o.monkey))) {
    r.error = "--play-through sends the built-in player's or the monkey's input through a window: it needs "
              "--autoplay or --monkey, and no --headless";
    return r;
  }
  if (o.monkey && !o.secondsGiven) o.seconds = 7200;
  return r;
}
}  // namespace

ParseResult parseCommandLine(int argc, const char* const* argv) {
  ParseResult r = parseArguments(argc, argv);
  // The error quotes what was typed: a line break or another control character in an argument
  // must not break the one line it is said in.
  for (char& c : r.error)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return r;
}

}  // namespace app
