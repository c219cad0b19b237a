#pragma once
// Makes a world object wobble now and then: after a random pause it tilts to a few random small
// angles about the axis out of the screen, one after another, then pauses again.
//
// A cycle: a pause drawn from [minCycleTime, maxCycleTime] counted down at the fixed steps, then a
// burst of `frequencyLoopCount` tilts, each held for a time drawn from [minFrequency,
// maxFrequency] seconds of game time, then one frame; the next pause is counted from the end of
// the burst. The object keeps the last tilt until the next burst. A tilt sets the object's world
// rotation to the turn of the quaternion (0, 0, r, 1) normalised, r drawn from [minRotation,
// maxRotation]: 2 × atan(r), about ±3.44° at the defaults; any other rotation it had is replaced.
// Disabling ends the pause and any burst; enabling starts a fresh pause. All draws come from the
// game's random source, both ends of each range included. With the player's "reduce motion"
// setting the draws are made as ever but the object stays upright.
//
// Scene fields: minCycleTime, maxCycleTime, minFrequency, maxFrequency, frequencyLoopCount,
// minRotation, maxRotation.
//
//   { "type": "ShakeObject", "minCycleTime": 3, "maxCycleTime": 5 }
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/platform/Random.h"
#include "engine/data/ClassRegistry.h"

namespace game {

// A rotation as a unit quaternion (x, y, z, w); the tilts only ever set z.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  static Quaternion identity() { return {}; }
  // The same rotation with length 1 (identity for a zero quaternion).
  Quaternion normalized() const;
  // The turn about the axis out of the screen, in degrees counter-clockwise, of a rotation that
  // has only z and w.
  float zDegrees() const;
};

class ShakeObject : public engine::Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  float minCycleTime = 3;          // s, shortest pause before a burst
  float maxCycleTime = 5;          // s, longest pause before a burst
  float minFrequency = 1;          // s, shortest hold of one tilt
  float maxFrequency = 1;          // s, longest hold of one tilt
  int32_t frequencyLoopCount = 5;  // tilts in one burst
  float minRotation = -0.03f;      // lowest z of the tilt quaternion (-1 … 1)
  float maxRotation = 0.03f;       // highest z of the tilt quaternion (-1 … 1)

  // --- run-time state ------------------------------------------------------------------------
  Quaternion rotation;             // the tilt last applied
  float currentCycleTime = 0;      // s left before the next burst
  bool isCoroutineRunning = false; // a burst is in progress
  bool isEnable = false;           // the component is enabled
  engine::RoutineId playingCoroutine;  // the running or last burst

  // --- hooks ---------------------------------------------------------------------------------
  void onEnable() override;
  void onDisable() override;
  // Counts the pause down, or starts a burst once it is over.
  void fixedUpdate() override;

  // --- operations ----------------------------------------------------------------------------
  // A float from `min` to `max`, both ends included, from `random` (the game's random source).
  static float randomRange(engine::Random& random, float min, float max);
  // Draws a tilt from [minZ, maxZ], stores it in `q` (z only) and turns `object` to it.
  static void tiltObject(engine::GameObject& object, Quaternion& q, float minZ, float maxZ);

  // One tilt of this object (the burst's step).
  void tilt();

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<ShakeObject>& c);

 private:
  // --- operations ----------------------------------------------------------------------------
  engine::Routine burst();
};

}  // namespace game
