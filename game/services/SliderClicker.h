#pragma once
// Makes a press anywhere on its object move a slider to the pressed point at once, and keeps
// the slider following the pointer while the press is held: the press and the drags are handed
// to `Slider` as drags. Put it on an element around or behind the slider (a wider touch strip, the
// row of a volume setting). Our Slider already jumps on a press on itself, so on the slider's own
// object it changes nothing.
//
// It takes the pointer like any interactable element, without a pressed look of its own. A slider
// that is not interactable (or missing) is left alone.
//
// Scene fields: Slider.
//
//   { "type": "SliderClicker", "Slider": "Settings/Effects/Slider" }
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/render/Selectable.h"
#include "engine/render/Slider.h"

namespace game {

class SliderClicker : public engine::Selectable {
 public:
  SliderClicker() {
    pressedScale = 1;
    pressedColor = engine::Color::white();
  }

  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::Slider> Slider;  // the slider to drive (scene data)

  // --- hooks ---------------------------------------------------------------------------------
  void onPointerDown(engine::Vec2 screen) override { forward(screen); }
  void onPointerDrag(engine::Vec2 screen) override { forward(screen); }

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<SliderClicker>& c);

 private:
  // --- operations ----------------------------------------------------------------------------
  void forward(engine::Vec2 screen);
};

}  // namespace game
