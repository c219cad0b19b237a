#include "engine/platform/Random.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace engine {

Random& Random::global() {
  static Random instance;
  return instance;
}

Random& Random::of(const World& world) {
  Random* random = world.service<Random>();
  SUGAR_ASSERT(random, "the world has no random source among its services");
  return random ? *random : global();
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span fits 32 bits even for the widest int range.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely: drop the draws of the last, partial block.
  const uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span;
  uint32_t draw = next();
  while (draw > limit) draw = next();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + draw % span);
}

float Random::value() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

float Random::range(float min, float max) {
  if (min == max) return min;
  const float result = min + (max - min) * value();
  // Rounding can land on `max` when the range is wide; step back to stay inside.
  return result == max ? std::nextafter(max, min) : result;
}

}  // namespace engine
