#pragma once
// The relay of the stage menu's keyframe animations: an animation event's "setAniEnd" text goes
// to the menu's controller as an action message.
//
// Scene data, beside each Animator of the menu whose events carry action messages:
//   { "type": "MenuAniScript", "MangerObject": "MenuManager" }
//   event: { "time": 1.2, "function": "setAniEnd", "text": "nextani/ButtonStart/idle" }
//
// Registered fields: MangerObject. Messages: setAniEnd.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"

namespace game {

class MenuAniScript : public engine::Component {
 public:
  engine::Handle<engine::GameObject> MangerObject;  // carries the MainMenuScript

  // Passes `msg` to MainMenuScript.setAniAction; nothing without one.
  void setAniEnd(const std::string& msg);

  static void describe(engine::ClassBuilder<MenuAniScript>& c);
};

}  // namespace game
