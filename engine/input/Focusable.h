#pragma once
// Marks an object as a place the focus can go with keys or a controller (see FocusNavigator).
// Interface buttons, sliders and dropdowns are focusable without it; a world object that takes a
// touch (through its collider, or its pictures' place on screen) needs it to be reached at all.
// On an interface element it only adds what its fields say.
//
// Scene fields:
//   when        a word the game's rule reads to tell whether the object takes a touch now
//               ("" : whenever touches are not paused); see FocusNavigator::worldGate
//   hold        confirm held on it is a held spin, not a tap
//   takesFocus  when it becomes reachable, the focus moves to it: the game's next step
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ClassRegistry.h"

namespace engine {

class Focusable : public Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  std::string when;
  bool hold = false;
  bool takesFocus = false;

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<Focusable>& c) {
    c.field("when", &Focusable::when).field("hold", &Focusable::hold).field("takesFocus", &Focusable::takesFocus);
  }
};

}  // namespace engine
