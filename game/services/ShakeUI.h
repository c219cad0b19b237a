#pragma once
// The wobble settings of ShakeObject for an interface element, with the same defaults and the
// same tilt, applied to the element's rectangle (its object's rotation about the pivot).
//
// It has no pause and no burst of its own: nothing starts a tilt, so an element that carries it
// stays still unless something calls `tilt()`. Enabling draws a pause and takes the element's
// rectangle; disabling stops a burst stored in `playingCoroutine`, should there be one.
//
// Scene fields: minCycleTime, maxCycleTime, minFrequency, maxFrequency, frequencyLoopCount,
// minRotation, maxRotation.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/render/UIRect.h"
#include "game/services/ShakeObject.h"

namespace game {

class ShakeUI : public engine::Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  // As ShakeObject's.
  float minCycleTime = 3;
  float maxCycleTime = 5;
  float minFrequency = 1;
  float maxFrequency = 1;
  int32_t frequencyLoopCount = 5;
  float minRotation = -0.03f;
  float maxRotation = 0.03f;

  // --- run-time state ------------------------------------------------------------------------
  engine::Handle<engine::UIRect> thisRectTransform;  // the element's own rectangle, taken when enabled
  Quaternion rotation;
  float currentCycleTime = 0;
  bool isCoroutineRunning = false;
  bool isEnable = false;
  engine::RoutineId playingCoroutine;

  // --- hooks ---------------------------------------------------------------------------------
  void onEnable() override;
  void onDisable() override;

  // --- operations ----------------------------------------------------------------------------
  // ShakeObject's tilt, turning the element's rectangle; nothing without one.
  void tilt();

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<ShakeUI>& c);
};

}  // namespace game
