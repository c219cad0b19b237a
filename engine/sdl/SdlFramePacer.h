#pragma once
// FramePacer on SDL's high-resolution counter; waits with SDL_Delay.
#include <cstdint>
#include <memory>

#include "engine/time/FramePacer.h"

namespace engine {

class SdlFramePacer final : public FramePacer {
 public:
  explicit SdlFramePacer(double framesPerSecond = 60);
  double nextFrame() override;

 private:
  double periodSeconds_;
  uint64_t frequency_;
  uint64_t frameStart_ = 0;  // counter value when the running frame began; 0 before the first
};

}  // namespace engine
