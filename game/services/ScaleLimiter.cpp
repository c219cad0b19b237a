#include "game/services/ScaleLimiter.h"

#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace game {

float ScaleLimiter::matchFor(engine::Vec2 reference, engine::Vec2 screen) {
  // Compared as products, so an exact reference aspect stays equal whatever the division rounds.
  return reference.x * screen.y < screen.x * reference.y ? 1.0f : 0.0f;
}

void ScaleLimiter::choose() {
  if (!scaler) scaler = getComponent<engine::CanvasScaler>();
  engine::CanvasScaler* s = scaler.get();
  if (!s) return;
  s->matchWidthOrHeight = matchFor(s->referenceResolution, engine::screenSize(world()));
}

void ScaleLimiter::describe(engine::ClassBuilder<ScaleLimiter>& c) {
  c.field("_isAlwaysUpdate", &ScaleLimiter::_isAlwaysUpdate);
}

}  // namespace game
