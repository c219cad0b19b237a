#pragma once
// The game clock: scaled and unscaled frame time, a time scale and the fixed step.
//
// Game time (`time`, `deltaTime`) stands still while the time scale is 0; unscaled time keeps
// running, so input and popups still work while the game is frozen.
#include <cstdint>

namespace engine {

class Clock {
 public:
  float timeScale = 1.0f;
  float fixedDeltaTime = 1.0f / 50.0f;
  // A long frame runs at most this many fixed steps; the rest of the backlog is dropped so a
  // stalled frame cannot make physics-like work explode.
  int maxFixedStepsPerFrame = 8;

  // Starts a frame that lasted `unscaledSeconds` of real (or virtual) time.
  void beginFrame(double unscaledSeconds);
  // Fixed steps due this frame (consumes them).
  int takeFixedSteps();

  float deltaTime() const { return static_cast<float>(delta_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  uint64_t frameCount() const { return frame_; }

 private:
  double delta_ = 0, unscaledDelta_ = 0, time_ = 0, unscaledTime_ = 0, fixedBacklog_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace engine
