#pragma once
// The relay of the front end's keyframe animations: an animation event's "setAniEnd" text goes
// to the controller on `MangerObject` (the title's TitleManagerScript, the stage menu's
// MainMenuScript: any AniActionReceiver) as an action message. MenuAniScript is the same relay
// under the name the stage menu's scene data uses.
//
// Scene data, beside each Animator whose events carry action messages:
//   { "type": "AniScript", "MangerObject": "TitleManager" }
//   { "type": "MenuAniScript", "MangerObject": "MenuManager" }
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
  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::GameObject> MangerObject;  // carries the controller

  // --- messages ------------------------------------------------------------------------------
  // Passes `msg` to the controller's setAniAction; nothing without one.
  void setAniEnd(const std::string& msg);

  // --- describe ------------------------------------------------------------------------------
  template <class Self>
  static void describe(engine::ClassBuilder<Self>& c) {
    c.field("MangerObject", &AniScript::MangerObject).message("setAniEnd", &AniScript::setAniEnd);
  }
};

}  // namespace game
