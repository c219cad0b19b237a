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

ScriptParse parseScript(const std::string& text, const std::string& fileName) {
  ScriptParse result;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    result.error = fileName + " line " + std::to_string(lineNo) + ": " + why;
    result.steps.clear();
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = raw.substr(0, raw.find('#'));
    auto words = splitWords(line);
    if (words.empty()) continue;
    ScriptStep step{};
    step.line = lineNo;
    step.text = line;
    const std::string verb = words[0];

    if (verb == "until") {
      step.kind = ScriptStep::Kind::Until;
      if (words.size() < 2) return fail("until needs an event kind"), result;
      step.words.push_back(words[1]);
      for (size_t i = 2; i < words.size(); ++i) {
        const auto eq = words[i].find('=');
        if (eq != std::string::npos && eq > 0) {
          step.match[words[i].substr(0, eq)] = words[i].substr(eq + 1);
        } else if (i + 1 == words.size() && toNumber(words[i], step.timeout) && step.timeout > 0 &&
                   step.timeout <= kMaxStepSeconds) {
        } else {
          return fail("until takes KEY=VALUE fields and an optional timeout of at most 86400 seconds, not '" +
                      words[i] + "'"),
                 result;
        }
      }
      result.steps.push_back(step);
      continue;
    }
    if (verb == "send") {
      step.kind = ScriptStep::Kind::Send;
      if (words.size() < 3) return fail("send needs OBJECT and MESSAGE"), result;
      step.words = {words[1], words[2]};
      // The text is the rest of the line as written (it may hold spaces).
      std::string rest;
      for (size_t i = 3; i < words.size(); ++i) rest += (i > 3 ? " " : "") + words[i];
      step.words.push_back(rest);
      result.steps.push_back(step);
      continue;
    }
    if (verb == "resize") {
      step.kind = ScriptStep::Kind::Resize;
      double w = 0, h = 0;
      if (words.size() != 2 || !toScreenSize(words[1], w, h))
        return fail("resize takes a screen size WxH, each side 1 to " + std::to_string(kMaxScreenSide) +
                    " pixels and no more pixels than 7680x4320"),
               result;
      step.numbers = {w, h};
      result.steps.push_back(step);
      continue;
    }
    const Verb* v = nullptr;
    for (auto& candidate : kVerbs)
      if (verb == candidate.name) v = &candidate;
    if (!v) return fail("unknown step '" + verb + "'"), result;
    step.kind = v->kind;
    const size_t expected = 1 + v->numbers + v->names;
    if (words.size() != expected)
      return fail(verb + " takes " + std::to_string(expected - 1) + " argument" + (expected == 2 ? "" : "s")),
             result;
    for (int i = 0; i < v->numbers; ++i) {
      double n = 0;
      if (!toNumber(words[1 + i], n)) return fail("'" + words[1 + i] + "' is not a number"), result;
      step.numbers.push_back(n);
    }
    for (int i = 0; i < v->names; ++i) step.words.push_back(words[1 + v->numbers + i]);
    if (step.kind == ScriptStep::Kind::Play && step.words[0] != "good" && step.words[0] != "sloppy" &&
        step.words[0] != "off")
      return fail("play takes good, sloppy or off, not '" + step.words[0] + "'"), result;
    if ((step.kind == ScriptStep::Kind::Wait || step.kind == ScriptStep::Kind::Drag) && step.numbers.back() < 0)
      return fail("a duration cannot be negative"), result;
    if ((step.kind == ScriptStep::Kind::Wait || step.kind == ScriptStep::Kind::Drag) &&
        step.numbers.back() > kMaxStepSeconds)
      return fail("a duration is at most 86400 seconds (a day)"), result;
    if (step.kind == ScriptStep::Kind::Shot && !isPlainName(step.words[0]))
      return fail("shot takes a plain name (letters, digits, '-', '_', '.'), not '" + step.words[0] + "'"), result;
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
