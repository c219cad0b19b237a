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
         "  --autoplay-input HOW    the built-in player and the monkey play by pointer (taps and\n"
         "                          drags, the default), keyboard or controller (through the focus)\n"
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
// An option's value into a number within [lo, hi]; else the option's own error text.
bool numberInto(const std::string& value, long long lo, long long hi, const std::string& why, long long& out,
                std::string& error) {
  if (parseInt(value, lo, hi, out)) return true;
  error = why + ", not '" + value + "'";
  return false;
}

// A switch: on when named. A value given with '=' is ignored, except by --autoplay, whose value
// is its mode (null when none was given).
struct Switch {
  const char* name;
  void (*set)(Options&, const std::string* inlineValue, std::string& error);
};

constexpr Switch kSwitches[] = {
    {"--headless", [](Options& o, const std::string*, std::string&) { o.headless = true; }},
    {"--help", [](Options& o, const std::string*, std::string&) { o.help = true; }},
    {"-h", [](Options& o, const std::string*, std::string&) { o.help = true; }},
    {"--version", [](Options& o, const std::string*, std::string&) { o.version = true; }},
    {"--fullscreen", [](Options& o, const std::string*, std::string&) { o.fullscreen = true; }},
    {"--autoplay",
     [](Options& o, const std::string* value, std::string& error) {
       o.autoplay = value ? *value : "good";
       if (o.autoplay != "good" && o.autoplay != "sloppy")
         error = "--autoplay takes good or sloppy, not '" + (value ? *value : "") + "'";
     }},
    {"--monkey", [](Options& o, const std::string*, std::string&) { o.monkey = true; }},
};

// An option that takes a value, after '=' or as the next argument; `needs` names it for the
// error when it is missing.
struct Valued {
  const char* name;
  const char* needs;
  void (*set)(Options&, const std::string& value, std::string& error);
};

constexpr Valued kValued[] = {
    {"--record", "a directory", [](Options& o, const std::string& v, std::string&) { o.recordDir = v; }},
    {"--events", "a file", [](Options& o, const std::string& v, std::string&) { o.eventsFile = v; }},
    {"--script", "a file", [](Options& o, const std::string& v, std::string&) { o.scriptFile = v; }},
    {"--save-input", "a file", [](Options& o, const std::string& v, std::string&) { o.saveInputFile = v; }},
    {"--replay", "a file", [](Options& o, const std::string& v, std::string&) { o.replayFile = v; }},
    {"--play-through", "a file", [](Options& o, const std::string& v, std::string&) { o.playThroughFile = v; }},
    {"--autoplay-input", "pointer, keyboard or controller",
     [](Options& o, const std::string& v, std::string& error) {
       o.autoplayInput = v;
       if (v != "pointer" && v != "keyboard" && v != "controller")
         error = "--autoplay-input takes pointer, keyboard or controller, not '" + v + "'";
     }},
    {"--scene", "a scene name", [](Options& o, const std::string& v, std::string&) { o.scene = v; }},
    {"--seconds", "a number",
     [](Options& o, const std::string& v, std::string& error) {
       long long n = 0;
       if (!numberInto(v, 1, 86400, "--seconds takes a positive whole number", n, error)) return;
       o.seconds = static_cast<double>(n);
       o.secondsGiven = true;
     }},
    {"--seed", "a number",
     [](Options& o, const std::string& v, std::string& error) {
       long long n = 0;
       if (numberInto(v, 0, 4294967295LL, "--seed takes a number from 0 to 4294967295", n, error))
         o.seed = static_cast<unsigned>(n);
     }},
    {"--days", "a number",
     [](Options& o, const std::string& v, std::string& error) {
       long long n = 0;
       if (numberInto(v, 1, 100000, "--days takes a positive number", n, error)) o.days = static_cast<int>(n);
     }},
    {"--stage", "a number",
     [](Options& o, const std::string& v, std::string& error) {
       long long n = 0;
       if (numberInto(v, 0, 4, "--stage takes 0 to 4", n, error)) o.stage = static_cast<int>(n);
     }},
    {"--window", "WxH",
     [](Options& o, const std::string& v, std::string& error) {
       const auto x = v.find('x');
       long long w = 0, h = 0;
       if (x == std::string::npos || !parseInt(v.substr(0, x), kMinWindowSide, kMaxScreenSide, w) ||
           !parseInt(v.substr(x + 1), kMinWindowSide, kMaxScreenSide, h) || !screenFits(w, h)) {
         error = "--window takes WxH, for example 720x1080, each side 64 to 8192 pixels and no more pixels than "
                 "7680x4320, not '" + v + "'";
         return;
       }
       o.windowWidth = static_cast<int>(w);
       o.windowHeight = static_cast<int>(h);
     }},
};

template <typename Entry, size_t N>
const Entry* findOption(const Entry (&table)[N], const std::string& name) {
  for (const Entry& e : table)
    if (name == e.name) return &e;
  return nullptr;
}

// The options that cannot go together; empty when these can.
std::string clashBetween(const Options& o) {
  if (o.autoplayInput != "pointer" && o.autoplay.empty() && !o.monkey && o.scriptFile.empty())
    return "--autoplay-input is for --autoplay, --monkey or a --script's play";
  if (o.monkey && (!o.autoplay.empty() || !o.scriptFile.empty()))
    return "--monkey plays alone: not with --autoplay or --script";
  if (!o.replayFile.empty() && (o.monkey || !o.autoplay.empty() || !o.scriptFile.empty() || o.seed ||
                                 o.windowWidth || o.stage >= 0 || !o.scene.empty() || !o.saveInputFile.empty()))
    return "--replay takes the seed, screen, stage and input from its file: not with --autoplay, --monkey, "
           "--script, --seed, --window, --stage, --scene or --save-input";
  if (!o.playThroughFile.empty() && (o.headless || (o.autoplay.empty() && !o.monkey)))
    return "--play-through sends the built-in player's or the monkey's input through a window: it needs "
           "--autoplay or --monkey, and no --headless";
  return "";
}

ParseResult parseArguments(int argc, const char* const* argv) {
  ParseResult r;
  Options& o = r.options;
  for (int i = 1; i < argc && r.error.empty(); ++i) {
    std::string arg = argv[i];
    std::optional<std::string> inlineValue;
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    if (const Switch* sw = findOption(kSwitches, arg)) {
      sw->set(o, inlineValue ? &*inlineValue : nullptr, r.error);
    } else if (const Valued* opt = findOption(kValued, arg)) {
      if (!inlineValue && i + 1 >= argc) {
        r.error = arg + " needs " + opt->needs;
        break;
      }
      opt->set(o, inlineValue ? *inlineValue : std::string(argv[++i]), r.error);
    } else {
      r.error = "unknown option '" + std::string(argv[i]) + "' (see --help)";
    }
  }
  if (!r.error.empty()) return r;
  r.error = clashBetween(o);
  if (r.error.empty() && o.monkey && !o.secondsGiven) o.seconds = 7200;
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
