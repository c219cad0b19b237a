#pragma once
// The present screen's size in pixels, as cameras and canvases use it: the render backend's
// drawable size when there is one, else the input's screen size, else the design's 1280 × 1920.
#include "engine/core/Math.h"

namespace engine {

class World;

// Design screen: portrait 1280 × 1920, 100 design px to a world unit.
inline constexpr float kDesignWidth = 1280;
inline constexpr float kDesignHeight = 1920;
inline constexpr float kDesignPixelsPerUnit = 100;

Vec2 screenSize(const World& world);

// A screen rectangle in pixels: top-left corner and size (x right, y down).
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace engine
