#pragma once
// An idle hint of the making phase: an effect over the sugar bins, the chopsticks or the
// machine that shows the player where to touch. The day creates and starts it; it removes itself
// after `maxDelayTime` seconds (or, for a skeletal hint, when its animation completes) and
// reports "shakeend/<idx>" to the day, which then waits again before the next hint.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class TouchEffect : public engine::Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  int GuideKind = 0;          // while 0 the lifetime timer runs
  float DelayTime = 0;        // seconds the hint has been showing
  float maxDelayTime = 2.0f;  // lifetime of the hint
  int idx = 0;                // the hint's slot in the day's hint list

  // --- run-time state ------------------------------------------------------------------------
  engine::Handle<engine::SkeletonAnimation> skeletonGraphic;  // taken by a kind-1 start

  // --- hooks ---------------------------------------------------------------------------------
  // The lifetime timer.
  void update() override;

  // --- messages ------------------------------------------------------------------------------
  // Reports "shakeend/<idx>" to the day and removes the hint.
  void endGuide();

  // --- operations ----------------------------------------------------------------------------
  // kind 1: plays the skeletal animation "effect" once; kind 0: plays the keyframe state
  // `guideName`. `idx` is the slot reported back.
  void startGuide(int kind, const std::string& guideName, int idx);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<TouchEffect>& c);
};

}  // namespace game
