#pragma once
// Small scenes for the tests that draw through SDL: flat squares as SVG files, sprites placed in
// world units.
#include <string>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIRect.h"

namespace testsupport {

// A 100 × 100 design-pixel square of one colour.
inline std::string squareSvg(const char* fill, double opacity = 1) {
  return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect width="100" height="100" fill=")") +
         fill + R"(" fill-opacity=")" + std::to_string(opacity) + R"("/></svg>)";
}

// A sprite of the picture at `at` (units), scaled, in sorting order `order`.
inline engine::SpriteRenderer* placeSprite(engine::World& world, const char* picture, engine::Vec2 at, float scale = 1,
                                           int order = 0) {
  engine::GameObject* o = world.createObject(picture);
  o->transform.localPosition = {at.x, at.y, 0};
  o->transform.localScale = {scale, scale, 1};
  auto* s = o->addComponent<engine::SpriteRenderer>();
  s->setSprite(picture);
  s->sortingOrder = order;
  return s;
}

// An interface object under `parent` whose rectangle spans the anchors exactly (no size of its own).
inline engine::GameObject* placeInAnchors(engine::World& world, const char* name, engine::GameObject* parent,
                                          engine::Vec2 anchorMin, engine::Vec2 anchorMax) {
  engine::GameObject* o = world.createObject(name, parent);
  auto* r = o->addComponent<engine::UIRect>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->sizeDelta = {0, 0};
  return o;
}

}  // namespace testsupport
