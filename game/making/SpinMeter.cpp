/*
 * Asks the day for the spun candy's layer count every frame and redraws the row only when that
 * count differs from the one last shown.
 */
#include "game/making/SpinMeter.h"

#include "engine/core/World.h"
#include "game/making/BSomScript.h"
#include "game/services/UtilsScript.h"
#include "game/core/DayController.h"

namespace game {

void SpinMeter::start() {
  if (engine::GameObject* manager = world().find("MainGameManager")) day_ = manager->getComponent<DayController>();
  show(-1);
}

void SpinMeter::lateUpdate() {
  const DayController* day = day_.get();
  // Stays -1, which hides the meter, if the controller, the candy or its script is absent or the
  // day is not waiting for "make".
  int steps = -1;
  if (day && day->waitsFor("make"))
    if (const engine::GameObject* candy = day->spunCandy())
      if (const auto* spun = candy->getComponent<BSomScript>()) steps = spun->idx;
  if (steps != shown_) show(steps);
}

void SpinMeter::show(int steps) {
  shown_ = steps;
  const bool visible = steps >= 0;
  if (engine::GameObject* track = Track.get()) track->setActive(visible);
  for (size_t i = 0; i < Pips.size(); ++i) {
    engine::GameObject* pip = Pips[i].get();
    if (!pip) continue;
    pip->setActive(visible);
    // With 3 steps, pips 0 to 2 are on and the rest off; 0 steps shows the row with every pip off.
    if (visible) UtilsScript::ChangeImage(pip, static_cast<int>(i) < steps ? kPipOn : kPipOff);
  }
}

void SpinMeter::describe(engine::ClassBuilder<SpinMeter>& c) {
  c.field("Pips", &SpinMeter::Pips).field("Track", &SpinMeter::Track);
}

}  // namespace game
