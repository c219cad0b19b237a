#include "engine/render/UILayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Selectable.h"
#include "engine/render/UIRect.h"

namespace engine {

std::array<Vec2, 4> UIGeometry::screenCorners() const {
  return {toScreen({min.x, min.y}), toScreen({max.x, min.y}), toScreen({max.x, max.y}), toScreen({min.x, max.y})};
}

ScreenRect UIGeometry::screenBounds() const {
  auto c = screenCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool UIGeometry::containsScreen(Vec2 screen) const {
  const Vec2 p = fromScreen(screen);
  constexpr float eps = 1e-3f;
  return p.x >= min.x - eps && p.x <= max.x + eps && p.y >= min.y - eps && p.y <= max.y + eps;
}

void UIGeometry::quad(Vec2& center, Vec2& size, float& angle, bool& flipY) const {
  const Affine2D& m = toCanvas;
  center = toScreen({(min.x + max.x) / 2, (min.y + max.y) / 2});
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  const float det = m.a * m.d - m.b * m.c;
  const float sy = sx > 0 ? det / sx : 0;
  size = {(max.x - min.x) * sx * scale, (max.y - min.y) * std::fabs(sy) * scale};
  angle = -std::atan2(m.b, m.a) * 180.0f / 3.14159265358979f;
  flipY = sy < 0;
}

namespace UILayout {

UIGeometry canvasGeometry(const Canvas& root, Vec2 screen) {
  UIGeometry g;
  const CanvasScaler* scaler = root.getComponent<CanvasScaler>();
  g.scale = scaler ? scaler->scaleFactor(screen) : 1.0f;
  if (!(g.scale > 0)) g.scale = 1;
  g.screenHeight = screen.y;
  g.min = {0, 0};
  g.max = {screen.x / g.scale, screen.y / g.scale};
  g.layer = const_cast<Canvas*>(&root);
  return g;
}

UIGeometry childGeometry(const UIGeometry& parent, const GameObject& object, Look look) {
  UIGeometry g = parent;
  const Transform& t = object.transform;
  Vec2 scale{t.localScale.x, t.localScale.y};
  if (const Selectable* s = object.getComponent<Selectable>(); look == Look::Drawn && s && s->showsPressed())
    scale = scale * s->pressedScale;
  if (const UIRect* r = object.getComponent<UIRect>()) {
    const Vec2 psize = parent.max - parent.min;
    const Vec2 a0{parent.min.x + psize.x * r->anchorMin.x, parent.min.y + psize.y * r->anchorMin.y};
    const Vec2 a1{parent.min.x + psize.x * r->anchorMax.x, parent.min.y + psize.y * r->anchorMax.y};
    const Vec2 size = r->sizeIn(psize);
    const Vec2 pivotAt{a0.x + (a1.x - a0.x) * r->pivot.x + r->anchoredPosition.x + t.localPosition.x,
                       a0.y + (a1.y - a0.y) * r->pivot.y + r->anchoredPosition.y + t.localPosition.y};
    g.toCanvas = parent.toCanvas * Affine2D::trs(pivotAt, t.localRotation, scale);
    g.min = {-size.x * r->pivot.x, -size.y * r->pivot.y};
    g.max = {size.x * (1 - r->pivot.x), size.y * (1 - r->pivot.y)};
  } else {
    // Without a rectangle the object passes its parent's on, moved by its transform.
    g.toCanvas = parent.toCanvas * Affine2D::trs(t.localPosition.xy(), t.localRotation, scale);
  }
  if (const Canvas* c = object.getComponent<Canvas>(); c && c->overrideSorting) g.layer = const_cast<Canvas*>(c);
  return g;
}

std::optional<UIGeometry> geometry(const GameObject& object, Look look) {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
  size_t rootIndex = chain.size();
  for (size_t i = 0; i < chain.size(); ++i)
    if (chain[i]->getComponent<Canvas>()) rootIndex = i;
  if (rootIndex == chain.size()) return std::nullopt;
  UIGeometry g = canvasGeometry(*chain[rootIndex]->getComponent<Canvas>(), screenSize(object.world()));
  for (size_t i = rootIndex; i-- > 0;) g = childGeometry(g, *chain[i], look);
  return g;
}

namespace {
struct Layer {
  int order = 0;
  std::vector<Element> elements;
};

void walk(GameObject& o, const UIGeometry* parent, Vec2 screen, Look look, std::vector<Layer>& layers,
          size_t layer) {
  if (!o.activeSelf() || o.destroyRequested()) return;
  UIGeometry g;
  const Canvas* canvas = o.getComponent<Canvas>();
  if (parent) {
    g = childGeometry(*parent, o, look);
  } else if (canvas && canvas->enabled()) {
    g = canvasGeometry(*canvas, screen);
  } else {
    for (auto& ch : o.children()) walk(*ch, nullptr, screen, look, layers, layer);
    return;
  }
  if (canvas && canvas->enabled() && (!parent || canvas->overrideSorting)) {
    layers.push_back({canvas->sortingOrder, {}});
    layer = layers.size() - 1;
  }
  layers[layer].elements.push_back({&o, g});
  for (auto& ch : o.children()) walk(*ch, &g, screen, look, layers, layer);
}
}  // namespace

std::vector<Element> collect(const World& world, Look look) {
  std::vector<Layer> layers(1);  // [0] is never used: roots outside canvases add nothing
  const Vec2 screen = screenSize(world);
  for (GameObject* root : world.roots()) walk(*root, nullptr, screen, look, layers, 0);
  std::stable_sort(layers.begin() + 1, layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
  std::vector<Element> out;
  for (size_t i = 1; i < layers.size(); ++i)
    out.insert(out.end(), layers[i].elements.begin(), layers[i].elements.end());
  return out;
}

}  // namespace UILayout
}  // namespace engine
