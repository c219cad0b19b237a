#pragma once
// Uniform random numbers from a seed, the same sequence on every machine and standard library.
//
// The runtime seeds the one process-wide instance (`--seed N`) and registers it among the world's
// services; every game draw reaches it there (`Random::of(world)`), so a run can be repeated.
// Tests make their own instances.
//
//   int lane = engine::Random::of(world()).range(0, 4);      // 0, 1, 2 or 3
//   float jitter = engine::Random::of(world()).range(-0.5f, 0.5f);
#include <cstdint>
#include <random>

namespace engine {

class World;

class Random {
 public:
  // The seed a new instance starts from.
  static constexpr uint32_t kDefaultSeed = 5489u;

  explicit Random(uint32_t seed = kDefaultSeed) : engine_(seed) {}

  // The process's one instance: the runtime seeds it at start-up and registers it as the world's
  // random source. Draw through `of`, not through this.
  static Random& global();
  // The random source among the world's services. A world without one is a set-up error
  // (asserted); Release then draws from `global()`.
  static Random& of(const World& world);

  // Restarts the sequence from `seed`.
  void seed(uint32_t seed) { engine_.seed(seed); }

  // A whole number in [minInclusive, maxExclusive), every one equally likely; minInclusive when
  // the range is empty.
  int range(int minInclusive, int maxExclusive);
  // A number in [0, 1), in steps of 2^-24 (every float of that grid equally likely).
  float value();
  // A number from `min` towards `max`, never `max` itself; `min` when they are equal.
  float range(float min, float max);
  // The next raw 32 bits of the generator.
  uint32_t next() { return static_cast<uint32_t>(engine_()); }

 private:
  // mt19937's output is fixed by the C++ standard; the mappings above are ours, because the
  // standard's distributions may differ between libraries.
  std::mt19937 engine_;
};

}  // namespace engine
