#include "game/shop/FocusRule.h"

#include "engine/core/GameObject.h"
#include "game/core/DayController.h"
#include "game/deco/GuidePosScript.h"
#include "game/making/ObjectOps.h"

namespace game {

bool takesTouchNow(const engine::GameObject& object, const std::string& when) {
  if (ops::worldTouchesPaused(object.world())) return false;
  if (when.empty()) return true;
  if (when == "guide") {
    const auto* point = object.getComponent<GuidePosScript>();
    return point && point->bTouch && !point->GuideTouchClick;
  }
  const DayController* day = ops::findController(object);
  return day && day->waitsFor(when);
}

}  // namespace game
