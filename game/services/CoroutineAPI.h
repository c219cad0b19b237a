#pragma once
// Shared wait objects for routines that wait again and again (the wobble of a shaking object),
// so they reuse one wait per duration instead of making a new one each time:
//
//   co_await ZumoAPI::CoroutineAPI::WaitForSeconds(0.2f);
//   co_await ZumoAPI::CoroutineAPI::WaitForEndOfFrame;
//
// Waits count game time, which stands still while the time scale is 0.
#include <cstddef>
#include <unordered_map>

#include "engine/time/Routine.h"

namespace game::ZumoAPI {

class CoroutineAPI {
 public:
  // Exact float equality for the duration keys (two NaN keys never match) and the standard
  // hash of the value; one object serves the map as both.
  struct FloatComparer {
    static bool Equals(float x, float y) { return x == y; }
    static std::size_t GetHashCode(float obj);
    bool operator()(float x, float y) const { return Equals(x, y); }
    std::size_t operator()(float obj) const { return GetHashCode(obj); }
  };

  // Resumes a routine after the present frame has been drawn.
  static const engine::EndOfFrame WaitForEndOfFrame;
  // Resumes a routine at the routines' pass of the next frame, which follows that frame's fixed
  // steps (the engine has no wait of its own for a fixed step).
  static const engine::NextFrame WaitForFixedUpdate;

  // The one wait of `seconds` of game time, made the first time that duration is asked for.
  static const engine::WaitForSeconds& WaitForSeconds(float seconds);

  // Durations asked for so far (the entries are only ever added).
  static std::size_t intervalCount();

 private:
  static std::unordered_map<float, engine::WaitForSeconds, FloatComparer, FloatComparer>& timeInterval();
};

}  // namespace game::ZumoAPI
