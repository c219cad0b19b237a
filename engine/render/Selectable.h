#pragma once
// Base of the interface elements that take the pointer (buttons, sliders, dropdowns). The
// interface's input (UISystem) gives the topmost one under the pointer the press, the drags
// while held and the release; a pressed element shrinks a little and its own graphic darkens,
// and one that is not interactable shows greyed and takes nothing (it still hides what is below).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ClassRegistry.h"

namespace engine {

class Selectable : public Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  bool interactable = true;
  float pressedScale = 0.95f;                       // scale about the pivot while pressed
  Color pressedColor{0.85f, 0.85f, 0.85f, 1.0f};    // tints its own graphic while pressed
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};   // tints its own graphic while not interactable
  // The least size of the area a touch reaches it through (layout units of its own rectangle,
  // centred on it; 0 keeps the rectangle), for a finger on a small screen: a touch inside another
  // element's own rectangle still goes to that element, but the grown margin wins over a plain
  // picture or backdrop drawn below it.
  Vec2 touchSize{0, 0};

  // --- hooks ---------------------------------------------------------------------------------
  // Pointer positions are screen pixels. `over` tells whether the release is over this element.
  virtual void onPointerDown(Vec2 /*screen*/) {}
  virtual void onPointerDrag(Vec2 /*screen*/) {}
  virtual void onPointerUp(Vec2 /*screen*/, bool /*over*/) {}

  void onDisable() override { pressed_ = false; }

  // --- operations ----------------------------------------------------------------------------
  bool isInteractable() const { return interactable && isActiveAndEnabled(); }
  bool isPressed() const { return pressed_; }
  bool showsPressed() const { return pressed_ && isInteractable(); }
  // The tint its look adds to the graphic on the same object.
  Color lookTint() const;

  // --- describe ------------------------------------------------------------------------------
  // The shared scene fields: interactable, pressedScale, pressedColor, disabledColor, touchSize.
  template <class T>
  static void describeSelectable(ClassBuilder<T>& c) {
    c.field("interactable", &Selectable::interactable)
        .field("pressedScale", &Selectable::pressedScale)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor)
        .field("touchSize", &Selectable::touchSize);
  }

 private:
  friend class UISystem;

  // --- run-time state ------------------------------------------------------------------------
  bool pressed_ = false;
};

}  // namespace engine
