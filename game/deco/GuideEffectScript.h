#pragma once
// The guide effect a touch position shows over itself while the player idles.
//
//   kind 0, num 0  child "Effect1" shown, keyframe state "effect1" of the effect object
//   kind 0, num 1  child "Effect2" shown, keyframe state "effect2" of the effect object
//   kind 1, num 0  child "Effect3" shown, skeletal animation "animation" of its child
//                  "effectend", track 0, looping
//   other          nothing
// Missing children or animation components skip their step.
//
// Template: the effect root with GuideEffectScript and an Animator with "effect1" and
// "effect2"; children "Effect1", "Effect2" and "Effect3" (inactive), "Effect3" holding
// "effectend" with a SkeletonAnimation that has "animation".
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class GuideEffectScript : public engine::Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::SkeletonAnimation> skeletonGraphic;  // of "effectend", taken by kind 1

  // --- messages ------------------------------------------------------------------------------
  // Destroys the effect's object.
  void DestroyEffect();

  // --- operations ----------------------------------------------------------------------------
  // Starts the variant `num` of effect kind `kind` (table above).
  void StartEffect(int kind, int num);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<GuideEffectScript>& c);
};

}  // namespace game
