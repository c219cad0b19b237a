#pragma once
// A horizontal slider from minValue (left) to maxValue (right). A press anywhere on it sets the
// value under the pointer, and dragging follows the pointer. The descendants "Fill" and "Handle"
// (each with a UIRect) are laid out by the value: the fill's anchors span from the left edge to
// the value, the handle's anchors sit at the value; the handle's parent rectangle is the track
// that pointer positions are measured on (the slider's own rectangle without a handle).
// A change of value sends `message` to the target with the value as text, and calls
// onValueChanged.
//
// Scene fields: value, minValue, maxValue, wholeNumbers, target, message, interactable.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/render/Selectable.h"

namespace engine {

class Slider : public Selectable {
 public:
  Slider() { pressedScale = 1; }  // a slider under the finger keeps its size

  // --- scene data ----------------------------------------------------------------------------
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Handle<GameObject> target;
  std::string message;

  // --- run-time state ------------------------------------------------------------------------
  std::function<void(float)> onValueChanged;

  // --- hooks ---------------------------------------------------------------------------------
  void onEnable() override { layoutParts(); }
  void lateUpdate() override { layoutParts(); }
  void onPointerDown(Vec2 screen) override;
  void onPointerDrag(Vec2 screen) override;

  // --- operations ----------------------------------------------------------------------------
  // Clamps (and rounds with wholeNumbers); notifies when the value changes.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // 0 at minValue … 1 at maxValue.
  float normalizedValue() const;
  // The value under a screen point, measured along the track.
  float valueAt(Vec2 screen) const;
  // Places "Fill" and "Handle" for the present value.
  void layoutParts();

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<Slider>& c);

 private:
  // --- operations ----------------------------------------------------------------------------
  float constrained(float v) const;
};

}  // namespace engine
