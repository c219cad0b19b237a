#pragma once
// A touchable scene object of the stand (the paddle, the chopsticks, the coin object, …). It
// relays touches and animation messages to the day's controller and plays its own states and
// drawing-order shifts for the controller.
//
// Touches act as on a sugar bin: on the frame a touch goes down, an object whose name is the
// name of a collider under it reacts while the day waits in STAY — objKind "Sugar" (waiting for
// "sugar") chooses the sugar `objIndex`, "Chopsticks" (waiting for "chopsticks") touches the
// chopsticks; "Topping" and other kinds do nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"

namespace game {

class DayController;

class BaseObjectScript : public engine::Component {
 public:
  engine::Handle<DayController> mg;  // found on "MainGameManager" at start
  std::string objKind;   // "Sugar", "Chopsticks" or "Topping"
  std::string objIndex;  // decimal index passed with a "Sugar" touch

  void start() override;
  void update() override;

  // Animation events: passes the text to the day's setAniAction.
  void setActionInfo(const std::string& msg);
  void setPlayAni(const std::string& aniName);
  void setPlayAni(const std::string& aniName, float sp);
  // Shifts the drawing order of every sprite below `go` by `val`.
  void setOrder(engine::GameObject* go, int val);
  // Accepted from animation events; they change nothing.
  void setStopAni() {}
  void shakeObject() {}

  static void describe(engine::ClassBuilder<BaseObjectScript>& c);
};

}  // namespace game
