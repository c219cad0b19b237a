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

#include "engine/data/ClassRegistry.h"
#include "game/making/StandPart.h"

namespace game {

// The touch, the day's controller and the relayed messages are StandPart's.
class BaseObjectScript : public StandPart {
 public:
  // --- messages ------------------------------------------------------------------------------
  // Accepted from animation events; it changes nothing.
  void shakeObject() {}

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<BaseObjectScript>& c);
};

}  // namespace game
