/*
 * Samples keyframe curves by time and checks the JSON values that animation loaders read.
 * sampleKeys() and keyAt() both find their segment through firstAfter(), so they agree on which
 * key rules at equal times; both count on keys already sorted by time and don't check it. The
 * walker keeps a stack of member names, pushed and popped by Scope, which fail() turns into the
 * place named in a ContentError.
 */
#include "engine/anim/Keyframes.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/ContentError.h"

namespace engine {

// --- easing and sampling ----------------------------------------------------------------------

bool parseEase(const std::string& name, Ease& out) {
  // Names must match exactly, case included. `out` is written only on a match, so a caller's
  // preset value survives a failure.
  static const std::pair<const char*, Ease> kNames[] = {
      {"linear", Ease::Linear}, {"step", Ease::Step}, {"in", Ease::In}, {"out", Ease::Out}, {"inOut", Ease::InOut}};
  for (auto& [n, e] : kNames) {
    if (name == n) {
      out = e;
      return true;
    }
  }
  return false;
}

// At u = 0.5, In gives 0.25, Out 0.75 and InOut 0.5. Step stays at 0 even for u = 1: the jump
// comes from sampleKeys() moving on to the next segment once the next key's time is reached.
float easeFraction(Ease ease, float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return u;
    case Ease::Step: return 0;
    case Ease::In: return u * u;
    case Ease::Out: return 1 - (1 - u) * (1 - u);
    case Ease::InOut: return u * u * (3 - 2 * u);
  }
  return u;
}

namespace {
// Index of the first key later than t.
size_t firstAfter(const std::vector<Keyframe>& keys, float t) {
  // With key times 0, 1, 1, 2 and t = 1 the index is 3, so the later of two keys at one time
  // starts the segment. When no key is later than t, the index is keys.size().
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  return static_cast<size_t>(it - keys.begin());
}
}  // namespace

std::array<float, 4> sampleKeys(const std::vector<Keyframe>& keys, float t, int count) {
  if (keys.empty()) return {};
  const size_t j = firstAfter(keys, t);
  if (j == 0) return keys.front().value;
  if (j == keys.size()) return keys.back().value;
  const Keyframe& a = keys[j - 1];
  const Keyframe& b = keys[j];
  // b.time > t >= a.time, so the span is never zero.
  const float f = easeFraction(a.ease, (t - a.time) / (b.time - a.time));
  // Copying key a first leaves the numbers from `count` on at a's value, unblended.
  std::array<float, 4> out = a.value;
  for (int i = 0; i < count; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
  return out;
}

// The pointer leads into `keys`, so it lasts only as long as that vector is left unchanged.
const Keyframe* keyAt(const std::vector<Keyframe>& keys, float t) {
  const size_t j = firstAfter(keys, t);
  return j == 0 ? nullptr : &keys[j - 1];
}

// `skipped` leaves out the loops still walked: for 1500 crossings it is 500, and the message adds
// the 1000 back.
void warnSkippedLoops(int64_t skipped) {
  // A stalled window can do this every frame for a while: said once a run.
  log::warningOnce("anim:skipped-loops", "anim",
                   "a frame crossed a looping timeline " + std::to_string(skipped + kMaxLoopsPerFrame) +
                       " times; the events of the oldest " + std::to_string(skipped) +
                       " loops are skipped (said once)");
}

// --- JsonWalker -------------------------------------------------------------------------------

void JsonWalker::fail(const std::string& problem) const { throw ContentError(file_, where(), problem); }

std::string JsonWalker::where() const {
  std::string w;
  for (auto& p : path_) w += "/" + p;
  return w.empty() ? "/" : w;
}

void JsonWalker::expectObject(const nlohmann::json& j, std::initializer_list<const char*> known) {
  if (!j.is_object()) fail("expected a JSON object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "comment") continue;
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) {
      // Pushed before failing so that the place names the unknown key and not just its object.
      Scope s(*this, it.key());
      std::string list;
      for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
      fail("unknown key '" + it.key() + "' (known: " + list + ")");
    }
  }
}

std::string JsonWalker::text(const nlohmann::json& obj, const char* key, const std::string& fallback) {
  // Only an absent member takes the fallback; an explicit null is present and fails the type check
  // below.
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  Scope s(*this, key);
  if (!it->is_string()) fail("expected a text");
  return it->get<std::string>();
}

double JsonWalker::number(const nlohmann::json& obj, const char* key, double fallback) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  Scope s(*this, key);
  if (!it->is_number()) fail("expected a number");
  const double v = it->get<double>();
  if (!std::isfinite(v)) fail("expected a finite number");
  return v;
}

bool JsonWalker::boolean(const nlohmann::json& obj, const char* key, bool fallback) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  Scope s(*this, key);
  if (!it->is_boolean()) fail("expected true or false");
  return it->get<bool>();
}

const nlohmann::json& JsonWalker::required(const nlohmann::json& obj, const char* key) {
  auto it = obj.find(key);
  // No Scope here: a missing member has no place of its own, so the message points at the object
  // that lacks it.
  if (it == obj.end()) fail(std::string("needs \"") + key + "\"");
  return *it;
}

float JsonWalker::numberValue(const nlohmann::json& j) {
  if (!j.is_number()) fail("expected a number");
  const double v = j.get<double>();
  if (!std::isfinite(v)) fail("expected a finite number");
  return static_cast<float>(v);
}

void JsonWalker::vectorValue(const nlohmann::json& j, int count, std::array<float, 4>& out) {
  if (count == 4 && j.is_string()) {
    Color c;
    if (!parseHtmlColor(j.get<std::string>().c_str(), c)) fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    out = {c.r, c.g, c.b, c.a};
    return;
  }
  const bool sizeOk = j.is_array() && (count == 2 ? j.size() == 2 : (j.size() == 3 || j.size() == 4));
  if (!sizeOk) fail(count == 2 ? "expected [x, y]" : "expected a colour [r, g, b, a] or \"#RRGGBB[AA]\"");
  // Alpha defaults to 1, so [1, 0.5, 0] becomes {1, 0.5, 0, 1}. For count 2 the last two numbers
  // stay 0 and 1.
  out = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    Scope s(*this, std::to_string(i));
    out[i] = numberValue(j[i]);
  }
}

}  // namespace engine
