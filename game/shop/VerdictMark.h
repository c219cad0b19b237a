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
  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::GameObject> ImageRight;
  engine::Handle<engine::GameObject> ImageWrong;
  float showSeconds = 1.6f;

  // --- messages ------------------------------------------------------------------------------
  void hide();

  // --- operations ----------------------------------------------------------------------------
  // Shows the right or the wrong mark (the other goes) and hides it after showSeconds.
  void show(bool right);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<VerdictMark>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  engine::RoutineId hiding_;

  // --- operations ----------------------------------------------------------------------------
  engine::Routine hideLater(float seconds);
};

}  // namespace game
