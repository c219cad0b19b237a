#pragma once
// Where interface elements are: each element's rectangle in its own space and the transform
// from there to its canvas, in layout units (reference px, y up, origin at the canvas's
// bottom-left), and from the canvas to screen pixels (x right, y down).
//
// The draw list and the interface's input both walk the elements through `collect`, so what is
// drawn on top is what is touched first.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Screen.h"

namespace engine {

class Canvas;
class GameObject;
class World;

struct UIGeometry {
  Affine2D toCanvas;       // element space (origin at the pivot) → canvas layout units
  Vec2 min, max;           // the rectangle in element space
  float scale = 1;         // screen px per layout unit (the canvas scaler's factor)
  float screenHeight = 0;  // px
  Canvas* layer = nullptr;  // the canvas layer the element draws in

  Vec2 canvasToScreen(Vec2 p) const { return {p.x * scale, screenHeight - p.y * scale}; }
  Vec2 screenToCanvas(Vec2 s) const { return {s.x / scale, (screenHeight - s.y) / scale}; }
  // A point of element space on the screen, and back.
  Vec2 toScreen(Vec2 local) const { return canvasToScreen(toCanvas.apply(local)); }
  Vec2 fromScreen(Vec2 screen) const { return toCanvas.inverse().apply(screenToCanvas(screen)); }
  std::array<Vec2, 4> screenCorners() const;
  ScreenRect screenBounds() const;
  // Whether a screen point lies on the (possibly turned) rectangle, edges included.
  bool containsScreen(Vec2 screen) const;
  // The rectangle as a draw quad: centre and size in px, clockwise angle, mirrored in y.
  void quad(Vec2& center, Vec2& size, float& angle, bool& flipY) const;
};

namespace UILayout {

struct Element {
  GameObject* object = nullptr;
  UIGeometry geometry;
};

// The geometry of the outermost canvas on a screen of that size.
UIGeometry canvasGeometry(const Canvas& root, Vec2 screen);
// Whether the shrinking of pressed elements counts: it does for drawing, not for touches (a
// press and its release are measured against the element's resting place).
enum class Look { Drawn, Resting };

// One step down: an object's geometry from its parent's (its UIRect, its transform, and with
// Look::Drawn the pressed look of its button).
UIGeometry childGeometry(const UIGeometry& parent, const GameObject& object, Look look = Look::Resting);
// An object's geometry on the present screen; nullopt when no canvas is above it.
std::optional<UIGeometry> geometry(const GameObject& object, Look look = Look::Resting);
// Every active object under an active canvas, in draw order: canvas layers by sortingOrder
// (ties in hierarchy order), each layer's objects in hierarchy pre-order.
std::vector<Element> collect(const World& world, Look look = Look::Resting);

}  // namespace UILayout
}  // namespace engine
