#include "engine/time/Clock.h"

#include <algorithm>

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
  if (steps == maxFixedStepsPerFrame) fixedBacklog_ = std::min<double>(fixedBacklog_, fixedDeltaTime);
  return steps;
}

}  // namespace engine
