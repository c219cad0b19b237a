#include "engine/render/Selectable.h"

namespace engine {

Color Selectable::lookTint() const {
  if (!interactable) return disabledColor;
  if (pressed_) return pressedColor;
  return Color::white();
}

}  // namespace engine
