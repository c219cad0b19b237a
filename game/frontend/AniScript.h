#pragma once
// The relay of the title's keyframe animations: an animation event's "setAniEnd" text goes to the
// title's controller as an action message.
//
// Scene data, beside each Animator of the title whose events carry action messages:
//   { "type": "AniScript", "MangerObject": "TitleManager" }
//   event: { "time": 1.2, "function": "setAniEnd", "text": "func/transition/none/Menu1Scene" }
//
// Registered fields: MangerObject. Messages: setAniEnd.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"

namespace game {

class AniScript : public engine::Component {
 public:
  engine::Handle<engine::GameObject> MangerObject;  // carries the TitleManagerScript

  // Passes `msg` to TitleManagerScript.setAniAction; nothing without one.
  void setAniEnd(const std::string& msg);

  static void describe(engine::ClassBuilder<AniScript>& c);
};

}  // namespace game
