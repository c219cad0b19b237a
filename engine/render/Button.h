#pragma once
// A button: a release over it after a press on it clicks. A click records a `message` event,
// sends `message` with `argument` to the target object's components (as an animation event
// would) and calls onClick.
//
// Scene fields: target, message, argument, interactable (and the look: pressedScale,
// pressedColor, disabledColor).
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/render/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  // --- scene data ----------------------------------------------------------------------------
  Handle<GameObject> target;
  std::string message;
  std::string argument;

  // --- run-time state ------------------------------------------------------------------------
  std::function<void()> onClick;

  // --- hooks ---------------------------------------------------------------------------------
  void onPointerUp(Vec2 screen, bool over) override;

  // --- operations ----------------------------------------------------------------------------
  // Clicks now (also for scripts); false, doing nothing, when the button is not interactable or
  // not active.
  bool click();

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<Button>& c);
};

}  // namespace engine
