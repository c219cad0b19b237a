#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Clock::beginFrame(double unscaledSeconds) {
  unscaledSeconds = std::max(0.0, unscaledSeconds);
  ++frame_;
  unscaledDelta_ = unscaledSeconds;
  delta_ = unscaledSeconds * std::max(0.0f, timeScale);
  unscaledTime_ += unscaledDelta_;
  time_ += delta_;
  fixedBacklog_ += delta_;
}

int Clock::takeFixedSteps() {
  if (fixedDeltaTime <= 0) return 0;
  int steps = 0;
  while (fixedBacklog_ >= fixedDeltaTime && steps < maxFixedStepsPerFrame) {
    fixedBacklog_ -= fixedDeltaTime;
    ++steps;
  }
  // Past the cap, whole steps still owed are dropped; only the part of a step carries on.
  if (steps == maxFixedStepsPerFrame && fixedBacklog_ >= fixedDeltaTime)
    fixedBacklog_ = std::fmod(fixedBacklog_, static_cast<double>(fixedDeltaTime));
  return steps;
}

}  // namespace engine
