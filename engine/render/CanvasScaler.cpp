#include "engine/render/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::scaleFactor(Vec2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float lw = std::log(screen.x / referenceResolution.x);
  const float lh = std::log(screen.y / referenceResolution.y);
  return std::exp(lw + (lh - lw) * m);
}

void CanvasScaler::describe(ClassBuilder<CanvasScaler>& c) {
  c.field("referenceResolution", &CanvasScaler::referenceResolution)
      .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace engine
