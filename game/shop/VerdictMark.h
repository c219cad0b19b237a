#pragma once
// The customer's answer to a served candy, beside its face: a heart that pops up for a candy
// that matches the order, a small rain cloud for one that does not. It shows for `showSeconds`
// of game time and goes; the next customer walks in without it.
//
// Scene data (a child of the customer, where the bubble was, so it never covers the face):
//   { "name": "Verdict", "components": [ { "type": "VerdictMark", "ImageRight": "…/Right",
//                                          "ImageWrong": "…/Wrong" } ] }
//   ImageRight, ImageWrong   inactive sprites (each may carry the "pop" animation, which plays
//                            when it is switched on)
//
// Registered fields: ImageRight, ImageWrong, showSeconds. Messages: hide.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/time/Routine.h"

namespace game {

class VerdictMark : public engine::Component {
 public:
  engine::Handle<engine::GameObject> ImageRight;
  engine::Handle<engine::GameObject> ImageWrong;
  float showSeconds = 1.6f;

  // Shows the right or the wrong mark (the other goes) and hides it after showSeconds.
  void show(bool right);
  void hide();

  static void describe(engine::ClassBuilder<VerdictMark>& c);

 private:
  engine::Routine hideLater(float seconds);
  engine::RoutineId hiding_;
};

}  // namespace game
