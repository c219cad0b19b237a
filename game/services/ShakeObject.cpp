#include "game/services/ShakeObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/core/PlayerOptions.h"

namespace game {

Quaternion Quaternion::normalized() const {
  const float length = std::sqrt(x * x + y * y + z * z + w * w);
  if (!(length > 0)) return identity();
  return {x / length, y / length, z / length, w / length};
}

float Quaternion::zDegrees() const { return 2.0f * std::atan2(z, w) * 180.0f / 3.14159265358979f; }

float ShakeObject::randomRange(engine::Random& random, float min, float max) {
  // 24 random bits over [0, 1] with both ends reachable (Random::range leaves out its max).
  const float t = static_cast<float>(random.next() >> 8) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * t;
}

void ShakeObject::tiltObject(engine::GameObject& object, Quaternion& q, float minZ, float maxZ) {
  // The settings' editable range is -1 … 1; a scene value outside it counts as its end.
  q = Quaternion{0, 0,
                 randomRange(engine::Random::of(object.world()), std::clamp(minZ, -1.0f, 1.0f),
                             std::clamp(maxZ, -1.0f, 1.0f)),
                 1};
  // With reduced motion the draw is still made, so a seed gives the same orders either way.
  if (options::reduceMotion(object.world())) q = Quaternion::identity();
  object.transform.setRotation(q.normalized().zDegrees());
}

void ShakeObject::onEnable() {
  currentCycleTime = randomRange(engine::Random::of(world()), minCycleTime, maxCycleTime);
  isEnable = true;
}

void ShakeObject::onDisable() {
  // Deactivating the object stops its routines anyway; disabling the component alone does not.
  if (playingCoroutine) stopRoutine(playingCoroutine);
  isCoroutineRunning = false;
  isEnable = false;
}

void ShakeObject::fixedUpdate() {
  if (!isEnable || isCoroutineRunning) return;
  if (currentCycleTime <= 0) {
    playingCoroutine = startRoutine(burst());
    currentCycleTime = randomRange(engine::Random::of(world()), minCycleTime, maxCycleTime);
  } else {
    currentCycleTime -= world().clock().fixedDeltaTime;
  }
}

void ShakeObject::tilt() { tiltObject(gameObject(), rotation, minRotation, maxRotation); }

engine::Routine ShakeObject::burst() {
  isCoroutineRunning = true;
  for (int32_t i = 0; i < frequencyLoopCount; ++i) {
    tilt();
    // A plain wait rather than the shared table of waits (CoroutineAPI): random holds would add
    // a table entry for almost every draw, and the timing is the same.
    co_await engine::WaitForSeconds{randomRange(engine::Random::of(world()), minFrequency, maxFrequency)};
  }
  isCoroutineRunning = false;
  co_await engine::NextFrame{};
}

void ShakeObject::describe(engine::ClassBuilder<ShakeObject>& c) {
  c.field("minCycleTime", &ShakeObject::minCycleTime)
      .field("maxCycleTime", &ShakeObject::maxCycleTime)
      .field("minFrequency", &ShakeObject::minFrequency)
      .field("maxFrequency", &ShakeObject::maxFrequency)
      .field("frequencyLoopCount", &ShakeObject::frequencyLoopCount)
      .field("minRotation", &ShakeObject::minRotation)
      .field("maxRotation", &ShakeObject::maxRotation);
}

}  // namespace game
