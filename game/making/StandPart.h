#pragma once
// What the stand's touchable parts share (BaseObjectScript, SugarScript): the day's controller,
// found at start; the touch that picks a sugar or the chopsticks (ops::relayTouch, every frame);
// the animation events they pass on to the day; their own states and drawing-order shifts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "game/core/DayController.h"

namespace game {

class StandPart : public engine::Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  std::string objKind;   // "Sugar", "Chopsticks" or "Topping"
  std::string objIndex;  // decimal index passed with a "Sugar" touch

  // --- run-time state ------------------------------------------------------------------------
  engine::Handle<DayController> mg;  // found on "MainGameManager" at start

  // --- hooks ---------------------------------------------------------------------------------
  void start() override;
  void update() override;

  // --- messages ------------------------------------------------------------------------------
  // Animation events: passes the text to the day's setAniAction.
  void setActionInfo(const std::string& msg);
  void setPlayAni(const std::string& aniName);
  void setPlayAni(const std::string& aniName, float sp);
  // Accepted from animation events; it changes nothing.
  void setStopAni() {}

  // --- operations ----------------------------------------------------------------------------
  // Shifts the drawing order of every sprite below `go` by `val`.
  void setOrder(engine::GameObject* go, int val);

 protected:
  // --- describe ------------------------------------------------------------------------------
  // The part's fields (objKind, objIndex) and messages (setActionInfo, setPlayAni, setStopAni).
  template <class Self>
  static void describePart(engine::ClassBuilder<Self>& c) {
    c.field("objKind", &StandPart::objKind)
        .field("objIndex", &StandPart::objIndex)
        .message("setActionInfo", &StandPart::setActionInfo)
        .message("setPlayAni", static_cast<void (StandPart::*)(const std::string&)>(&StandPart::setPlayAni))
        .message("setStopAni", &StandPart::setStopAni);
  }
};

}  // namespace game
