/*
 * Keeps the wobble settings and state of one interface element and leaves the drawing of the pause
 * and the turning to ShakeObject's static helpers.
 */
#include "game/services/ShakeUI.h"

namespace game {

void ShakeUI::onEnable() {
  // Drawn afresh each time the element is enabled, so the pause can differ between showings.
  currentCycleTime = ShakeObject::randomRange(engine::Random::of(world()), minCycleTime, maxCycleTime);
  isEnable = true;
  thisRectTransform = getComponent<engine::UIRect>();
}

void ShakeUI::onDisable() {
  if (playingCoroutine) stopRoutine(playingCoroutine);
  isEnable = false;
}

void ShakeUI::tilt() {
  // Without a rectangle the tilt is skipped and `rotation` is not touched.
  if (engine::UIRect* rect = thisRectTransform.get())
    ShakeObject::tiltObject(rect->gameObject(), rotation, minRotation, maxRotation);
}

void ShakeUI::describe(engine::ClassBuilder<ShakeUI>& c) {
  c.field("minCycleTime", &ShakeUI::minCycleTime)
      .field("maxCycleTime", &ShakeUI::maxCycleTime)
      .field("minFrequency", &ShakeUI::minFrequency)
      .field("maxFrequency", &ShakeUI::maxFrequency)
      .field("frequencyLoopCount", &ShakeUI::frequencyLoopCount)
      .field("minRotation", &ShakeUI::minRotation)
      .field("maxRotation", &ShakeUI::maxRotation);
}

}  // namespace game
