#include "engine/render/Slider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/render/UILayout.h"
#include "engine/render/UIRect.h"

namespace engine {

float Slider::constrained(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::setValueWithoutNotify(float v) {
  value = constrained(v);
  layoutParts();
}

void Slider::setValue(float v) {
  const float next = constrained(v);
  if (next == value) return;
  value = next;
  layoutParts();
  if (GameObject* t = target.get(); t && !message.empty()) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    EventLog::emit(world(), "message", {{"object", t->name}, {"name", message}, {"text", text}});
    t->sendMessage(message, text);
  }
  if (onValueChanged) {
    auto callback = onValueChanged;
    callback(value);
  }
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

float Slider::valueAt(Vec2 screen) const {
  const GameObject* track = &gameObject();
  if (const GameObject* handle = gameObject().findChild("Handle"); handle && handle->parent())
    track = handle->parent();
  auto g = UILayout::geometry(*track);
  if (!g || g->max.x <= g->min.x) return value;
  const Vec2 p = g->fromScreen(screen);
  const float t = std::clamp((p.x - g->min.x) / (g->max.x - g->min.x), 0.0f, 1.0f);
  return constrained(minValue + (maxValue - minValue) * t);
}

void Slider::layoutParts() {
  const float t = normalizedValue();
  if (GameObject* fill = gameObject().findChild("Fill"))
    if (auto* r = fill->getComponent<UIRect>()) {
      r->anchorMin.x = 0;
      r->anchorMax.x = t;
    }
  if (GameObject* handle = gameObject().findChild("Handle"))
    if (auto* r = handle->getComponent<UIRect>()) r->anchorMin.x = r->anchorMax.x = t;
}

void Slider::onPointerDown(Vec2 screen) { setValue(valueAt(screen)); }
void Slider::onPointerDrag(Vec2 screen) { setValue(valueAt(screen)); }

void Slider::describe(ClassBuilder<Slider>& c) {
  c.field("value", &Slider::value)
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("target", &Slider::target)
      .field("message", &Slider::message);
  describeSelectable(c);
}

}  // namespace engine
