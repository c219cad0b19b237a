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

// Screen pixels per design pixel on a screen of that size: the scale at which the camera keeps the
// whole design area in view and the canvases lay out their reference resolution (the tighter of
// width ÷ 1280 and height ÷ 1920). 1 on the design screen, and on any screen 1280 wide and taller.
float designScale(Vec2 screen);
inline float designScale(const World& world) { return designScale(screenSize(world)); }
// The point of the design area (1280 × 1920, x right, y down, centred on the screen) under a
// screen point, and back.
Vec2 screenToDesign(Vec2 screen, Vec2 screenSize);
Vec2 designToScreen(Vec2 design, Vec2 screenSize);

// A screen rectangle in pixels: top-left corner and size (x right, y down).
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace engine
