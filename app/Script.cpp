#include "app/Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "app/ScreenLimits.h"
#include "engine/core/NumberText.h"
#include "engine/platform/AtomicFile.h"

namespace app {
namespace {

bool toNumber(const std::string& s, double& out) { return engine::parseFiniteDouble(s, out); }

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

struct Verb {
  const char* name;
  ScriptStep::Kind kind;
  int numbers;  // leading numeric arguments
  int names;    // then names (the last may be followed by free text for `send`)
};
constexpr Verb kVerbs[] = {
    {"load", ScriptStep::Kind::Load, 0, 1},    {"wait", ScriptStep::Kind::Wait, 1, 0},
    {"tap", ScriptStep::Kind::Tap, 2, 0},      {"press", ScriptStep::Kind::Press, 2, 0},
    {"move", ScriptStep::Kind::Move, 2, 0},    {"release", ScriptStep::Kind::Release, 0, 0},
    {"drag", ScriptStep::Kind::Drag, 5, 0},    {"touch", ScriptStep::Kind::Touch, 0, 1},
    {"button", ScriptStep::Kind::Button, 0, 1}, {"key", ScriptStep::Kind::Key, 0, 1},
    {"state", ScriptStep::Kind::State, 0, 0},  {"where", ScriptStep::Kind::Where, 0, 1},
    {"shot", ScriptStep::Kind::Shot, 0, 1},    {"play", ScriptStep::Kind::Play, 0, 1},
    {"click", ScriptStep::Kind::Click, 2, 0},  {"focus", ScriptStep::Kind::Focus, 0, 0},
    {"guides", ScriptStep::Kind::Guides, 0, 0},
};

// The longest a step may wait or drag, in game seconds: a day of play. More is a typo, and would
// not fit the frame count.
constexpr double kMaxStepSeconds = 86400;

// A script is a few hundred lines.
constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;

// A shot becomes a file in the record folder: a plain name, never a path out of it.
bool isPlainName(const std::string& s) {
  if (s.empty() || s.front() == '.' || s.size() > 100) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
  });
}

// "720x1560" → {720, 1560}; false unless both are whole numbers that screenFits.
bool toScreenSize(const std::string& s, double& w, double& h) {
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  int wi = 0, hi = 0;
  const char* end = s.data() + s.size();
  auto [p1, e1] = std::from_chars(s.data(), s.data() + x, wi);
  auto [p2, e2] = std::from_chars(s.data() + x + 1, end, hi);
  if (e1 != std::errc() || e2 != std::errc() || p1 != s.data() + x || p2 != end) return false;
  if (!screenFits(wi, hi)) return false;
  w = wi;
  h = hi;
  return true;
}

}  // namespace

namespace {

// Each reader fills the step from the line's words; an empty text when they are fine, else why
// not.

std::string readUntil(const std::vector<std::string>& words, ScriptStep& step) {
  step.kind = ScriptStep::Kind::Until;
  if (words.size() < 2) return "until needs an event kind";
  step.words.push_back(words[1]);
  for (size_t i = 2; i < words.size(); ++i) {
    const auto eq = words[i].find('=');
    if (eq != std::string::npos && eq > 0) {
      step.match[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    } else if (i + 1 == words.size() && toNumber(words[i], step.timeout) && step.timeout > 0 &&
               step.timeout <= kMaxStepSeconds) {
    } else {
      return "until takes KEY=VALUE fields and an optional timeout of at most 86400 seconds, not '" + words[i] + "'";
    }
  }
  return "";
}

std::string readSend(const std::vector<std::string>& words, ScriptStep& step) {
  step.kind = ScriptStep::Kind::Send;
  if (words.size() < 3) return "send needs OBJECT and MESSAGE";
  step.words = {words[1], words[2]};
  // The text is the rest of the line as written (it may hold spaces).
  std::string rest;
  for (size_t i = 3; i < words.size(); ++i) rest += (i > 3 ? " " : "") + words[i];
  step.words.push_back(rest);
  return "";
}

std::string readResize(const std::vector<std::string>& words, ScriptStep& step) {
  step.kind = ScriptStep::Kind::Resize;
  double w = 0, h = 0;
  if (words.size() != 2 || !toScreenSize(words[1], w, h))
    return "resize takes a screen size WxH, each side 1 to " + std::to_string(kMaxScreenSide) +
           " pixels and no more pixels than 7680x4320";
  step.numbers = {w, h};
  return "";
}

// What a step's kind asks of its arguments beyond their count and type.
std::string checkArguments(const ScriptStep& step) {
  using K = ScriptStep::Kind;
  if (step.kind == K::Play && step.words[0] != "good" && step.words[0] != "sloppy" && step.words[0] != "off")
    return "play takes good, sloppy or off, not '" + step.words[0] + "'";
  if ((step.kind == K::Wait || step.kind == K::Drag) && step.numbers.back() < 0) return "a duration cannot be negative";
  if ((step.kind == K::Wait || step.kind == K::Drag) && step.numbers.back() > kMaxStepSeconds)
    return "a duration is at most 86400 seconds (a day)";
  if (step.kind == K::Shot && !isPlainName(step.words[0]))
    return "shot takes a plain name (letters, digits, '-', '_', '.'), not '" + step.words[0] + "'";
  return "";
}

// The steps of kVerbs: a fixed count of numbers, then of names.
std::string readVerb(const Verb& v, const std::vector<std::string>& words, ScriptStep& step) {
  step.kind = v.kind;
  const size_t expected = 1 + v.numbers + v.names;
  if (words.size() != expected)
    return words[0] + " takes " + std::to_string(expected - 1) + " argument" + (expected == 2 ? "" : "s");
  for (int i = 0; i < v.numbers; ++i) {
    double n = 0;
    if (!toNumber(words[1 + i], n)) return "'" + words[1 + i] + "' is not a number";
    step.numbers.push_back(n);
  }
  for (int i = 0; i < v.names; ++i) step.words.push_back(words[1 + v.numbers + i]);
  return checkArguments(step);
}

std::string readStep(const std::vector<std::string>& words, ScriptStep& step) {
  const std::string& verb = words[0];
  if (verb == "until") return readUntil(words, step);
  if (verb == "send") return readSend(words, step);
  if (verb == "resize") return readResize(words, step);
  for (const Verb& v : kVerbs)
    if (verb == v.name) return readVerb(v, words, step);
  return "unknown step '" + verb + "'";
}

}  // namespace

ScriptParse parseScript(const std::string& text, const std::string& fileName) {
  ScriptParse result;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = raw.substr(0, raw.find('#'));
    auto words = splitWords(line);
    if (words.empty()) continue;
    ScriptStep step{};
    step.line = lineNo;
    step.text = line;
    if (const std::string why = readStep(words, step); !why.empty()) {
      result.error = fileName + " line " + std::to_string(lineNo) + ": " + why;
      result.steps.clear();
      return result;
    }
    result.steps.push_back(step);
  }
  return result;
}

ScriptParse loadScript(const std::string& path) {
  // A script is a few hundred lines; a folder, a device or a FIFO is refused rather than read.
  std::string problem;
  const std::optional<std::string> text = engine::readWholeFile(path, &problem, kMaxScriptBytes);
  if (!text) {
    ScriptParse r;
    r.error = "script " + path + " " + problem;
    return r;
  }
  return parseScript(*text, path);
}

}  // namespace app
