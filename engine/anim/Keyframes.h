#pragma once
// Keyframe curves, easing and event crossings shared by Animator and SkeletonAnimation, and the
// small JSON walker their file loaders use to name the place of a fault.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

// How a segment between two keys is shaped. Step holds the earlier key's value until the next
// key's time; In starts slowly, Out ends slowly, InOut does both (smoothstep).
enum class Ease { Linear, Step, In, Out, InOut };

// "linear", "step", "in", "out", "inOut"; false for any other name.
bool parseEase(const std::string& name, Ease& out);
// The eased fraction of a segment for u in 0..1.
float easeFraction(Ease ease, float u);

// One key of a curve: a time in seconds, up to four numbers (x, y or r, g, b, a), or a text for
// stepped values (sprite paths, attachment names). `ease` shapes the segment to the next key.
struct Keyframe {
  float time = 0;
  std::array<float, 4> value{};
  std::string text;
  bool none = false;  // a text key that clears (null in the file)
  Ease ease = Ease::Linear;
};

// The first `count` numbers of a curve at time t (keys sorted by time): before the first key the
// first key's value, after the last the last's. Equal times make an instant jump.
std::array<float, 4> sampleKeys(const std::vector<Keyframe>& keys, float t, int count);
// The last key at or before t (stepped values), or null before the first key.
const Keyframe* keyAt(const std::vector<Keyframe>& keys, float t);

// A stretch of a timeline that one frame covers, in seconds from the start of the play:
// (from, to], or [from, to] for the first frame of a play, so that keys at the start count.
struct TimeSpan {
  double from = 0, to = 0;
  bool includeFrom = false;
  bool contains(double t) const { return (t > from || (includeFrom && t == from)) && t <= to; }
};

// A looping timeline crossed more often than this in one frame skips the older loops (their
// events are lost, with a warning): a stalled frame must not hang the game.
constexpr int64_t kMaxLoopsPerFrame = 1000;
void warnSkippedLoops(int64_t skipped);

// The shortest looping timeline content may have: a frame of a quarter second crosses it 250
// times. Shorter loops would cross the loop limit every frame.
constexpr double kMinLoopSeconds = 0.001;
// Sorting orders an animation may set.
constexpr int64_t kMaxSortingOrder = 1000000;

// floor(t / length) as a loop number, kept within what an int64 and a double both hold exactly
// (2^53), so that no time, however far on, makes the conversion undefined.
inline int64_t loopIndex(double t, double length) {
  constexpr double kMaxLoopIndex = 9007199254740992.0;
  const double k = std::floor(t / length);
  if (!(k > 0)) return 0;
  return static_cast<int64_t>(std::min(k, kMaxLoopIndex));
}

// Visits, in time order, every moment within `span` at which a timeline of `length` seconds
// passes one of `events` (sorted by their `time`, 0..length) and its own end. A looping timeline
// repeats every `length`, so loop k puts an event at k·length + time and ends at (k+1)·length;
// at one instant, the events at `length` come before the loop's end and that before the next
// loop's events at 0. `onEvent(event)` and `onEnd(loopsDone)` return false to stop the walk;
// the walk then returns false.
template <class Event, class OnEvent, class OnEnd>
bool walkTimeline(const std::vector<Event>& events, double length, bool loop, TimeSpan span, OnEvent&& onEvent,
                  OnEnd&& onEnd) {
  if (!loop || length <= 0) {
    for (const Event& e : events)
      if (span.contains(e.time) && !onEvent(e)) return false;
    return !span.contains(length) || onEnd(int64_t{1});
  }
  // Loop k covers [k·length, (k+1)·length]. The loop before `from`'s can only touch the span
  // at `from` itself, which belongs to it and not to the span (the start of a play at a loop's
  // end counts as the next loop's start).
  int64_t first = loopIndex(span.from, length);
  const int64_t last = loopIndex(span.to, length);
  if (last - first > kMaxLoopsPerFrame) {
    warnSkippedLoops(last - first - kMaxLoopsPerFrame);
    first = last - kMaxLoopsPerFrame;
    span.from = std::max(span.from, static_cast<double>(first) * length);
  }
  for (int64_t k = first; k <= last; ++k) {
    const double base = static_cast<double>(k) * length;
    for (const Event& e : events)
      if (span.contains(base + e.time) && !onEvent(e)) return false;
    if (span.contains(base + length) && !onEnd(k + 1)) return false;
  }
  return true;
}

// Walks a JSON document of animation content, keeping the place for error messages:
// "…/anims/Cap.json at /layers/0/states/open/tracks/1/ease: unknown ease 'fast'".
class JsonWalker {
 public:
  explicit JsonWalker(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  // Throws a ContentError naming the file and the present place.
  [[noreturn]] void fail(const std::string& problem) const;
  std::string where() const;

  // Steps into a member or an element for the messages (RAII).
  class Scope {
   public:
    Scope(JsonWalker& w, const std::string& key) : w_(w) { w_.path_.push_back(key); }
    ~Scope() { w_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    JsonWalker& w_;
  };

  // Fails unless `j` is an object whose keys are all among `known` (or "comment").
  void expectObject(const nlohmann::json& j, std::initializer_list<const char*> known);
  // Optional members of an object, checked for their type; the fallback when absent.
  std::string text(const nlohmann::json& obj, const char* key, const std::string& fallback);
  double number(const nlohmann::json& obj, const char* key, double fallback);
  bool boolean(const nlohmann::json& obj, const char* key, bool fallback);
  // The member `key` must exist.
  const nlohmann::json& required(const nlohmann::json& obj, const char* key);
  // Number parsing of a value in place (the scope is already pushed by the caller).
  float numberValue(const nlohmann::json& j);
  // [x, y] or [r, g, b(, a)] or "#RRGGBB[AA]" into `out` (count 2 or 4).
  void vectorValue(const nlohmann::json& j, int count, std::array<float, 4>& out);

 private:
  std::string file_;
  std::vector<std::string> path_;
};

}  // namespace engine
