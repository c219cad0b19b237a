#pragma once
// The short sparkle over a sugar bin when the plain colours are dealt anew. The day places it
// one unit above the bin and starts it; the last event of its "effect1" state calls `endAni`,
// which removes it.
#include "engine/core/Component.h"
#include "engine/data/ClassRegistry.h"

namespace game {

class SugarEffectScript : public engine::Component {
 public:
  // --- messages ------------------------------------------------------------------------------
  // Plays "effect1" from its start, when the effect has keyframe animation.
  void startAni();
  // Destroys the effect's object.
  void endAni();

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<SugarEffectScript>& c);
};

}  // namespace game
