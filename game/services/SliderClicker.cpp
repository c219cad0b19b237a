/*
 * Hands presses and drags alike to another slider as drags, checking on each event that it can be
 * used.
 */
#include "game/services/SliderClicker.h"

namespace game {

void SliderClicker::forward(engine::Vec2 screen) {
  engine::Slider* slider = Slider.get();
  if (slider && slider->isInteractable()) slider->onPointerDrag(screen);
}

void SliderClicker::describe(engine::ClassBuilder<SliderClicker>& c) { c.field("Slider", &SliderClicker::Slider); }

}  // namespace game
