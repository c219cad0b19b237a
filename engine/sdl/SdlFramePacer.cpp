#include "engine/sdl/SdlFramePacer.h"

#include <SDL.h>

#include <cmath>

namespace engine {

SdlFramePacer::SdlFramePacer(double framesPerSecond)
    : periodSeconds_(1.0 / framesPerSecond), frequency_(SDL_GetPerformanceFrequency()) {}

double SdlFramePacer::nextFrame() {
  if (frameStart_ == 0) {
    frameStart_ = SDL_GetPerformanceCounter();
    return periodSeconds_;
  }
  const auto since = [this] {
    return static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / static_cast<double>(frequency_);
  };
  // SDL_Delay sleeps whole milliseconds and may wake late; sleeping the remainder rounded down
  // keeps the rate at or just above the period without a busy wait.
  if (const double left = periodSeconds_ - since(); left > 0.001)
    SDL_Delay(static_cast<uint32_t>(std::floor(left * 1000)));
  const uint64_t now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - frameStart_) / static_cast<double>(frequency_);
  frameStart_ = now;
  return seconds;
}

}  // namespace engine
