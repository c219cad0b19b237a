#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/ComponentCast.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Selectable.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/UIImage.h"
#include "engine/render/UILayout.h"

namespace engine {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

struct WorldView {
  Vec2 screen;
  Vec2 camera;
  float ppu = 1;
  RenderBackend* backend = nullptr;
};

struct SpriteEntry {
  int order = 0;
  MaskInteraction interaction = MaskInteraction::None;
  DrawItem item;
};

struct MaskEntry {
  const SpriteMask* mask;
  DrawItem shape;
};

// The quad of a picture of `px` design pixels placed by the world matrix `m`.
bool worldQuad(const WorldView& v, const Affine2D& m, Vec2 px, Vec2 pivot, bool flipX, DrawItem& out) {
  const Vec2 size{px.x / kDesignPixelsPerUnit, px.y / kDesignPixelsPerUnit};
  Vec2 offset{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
  if (flipX) offset.x = -offset.x;
  const Vec2 c = m.apply(offset);
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  if (sx <= 0) return false;
  const float sy = (m.a * m.d - m.b * m.c) / sx;
  out.center = {v.screen.x / 2 + (c.x - v.camera.x) * v.ppu, v.screen.y / 2 - (c.y - v.camera.y) * v.ppu};
  out.size = {size.x * sx * v.ppu, size.y * std::fabs(sy) * v.ppu};
  out.angle = -std::atan2(m.b, m.a) * kDegrees;
  out.flipX = flipX;
  out.flipY = sy < 0;
  return out.size.x > 0 && out.size.y > 0;
}

ScreenRect quadBoundsOf(const DrawItem& item);

// The quad's bounding box meets the screen (a circle round the quad let long covers beside the
// screen through).
bool onScreen(const WorldView& v, const DrawItem& item) {
  const ScreenRect r = quadBoundsOf(item);
  return r.x + r.w >= 0 && r.x <= v.screen.x && r.y + r.h >= 0 && r.y <= v.screen.y;
}

bool makeView(const World& world, WorldView& v) {
  const Camera* cam = Camera::main(world);
  v.backend = world.service<RenderBackend>();
  if (!cam || !v.backend) return false;
  v.screen = screenSize(world);
  v.camera = cam->transform().position().xy();
  v.ppu = cam->pixelsPerUnit(v.screen.y);
  return true;
}

void walkWorld(const GameObject& o, const Affine2D& parent, const WorldView& v, std::vector<SpriteEntry>& sprites,
               std::vector<MaskEntry>& masks) {
  if (!o.activeSelf() || o.destroyRequested()) return;
  const Affine2D m = parent * o.transform.localMatrix();
  for (auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* sr = componentAs<const SpriteRenderer>(c.get())) {
      if (sr->sprite().empty() || sr->color.a <= 0) continue;
      auto px = v.backend->pictureSize(sr->sprite());
      if (!px) continue;
      SpriteEntry e;
      if (!worldQuad(v, m, *px, sr->pivot, sr->flipX, e.item) || !onScreen(v, e.item)) continue;
      e.order = sr->sortingOrder;
      e.interaction = sr->maskInteraction;
      e.item.picture = sr->sprite();
      e.item.tint = sr->color;
      e.item.source = sr;
      sprites.push_back(std::move(e));
    } else if (auto* sm = componentAs<const SpriteMask>(c.get())) {
      if (sm->sprite.empty()) continue;
      auto px = v.backend->pictureSize(sm->sprite);
      if (!px) continue;
      MaskEntry e{sm, {}};
      worldQuad(v, m, *px, {0.5f, 0.5f}, false, e.shape);  // kept even when off screen: it still masks
      e.shape.picture = sm->sprite;
      e.shape.source = sm;
      masks.push_back(std::move(e));
    }
  }
  for (auto& ch : o.children()) walkWorld(*ch, m, v, sprites, masks);
}

void addWorld(const World& world, DrawList& list) {
  WorldView v;
  if (!makeView(world, v)) return;
  list.clear = Camera::main(world)->backgroundColor;

  std::vector<SpriteEntry> sprites;
  std::vector<MaskEntry> masks;
  for (GameObject* root : world.roots()) walkWorld(*root, Affine2D{}, v, sprites, masks);
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteEntry& a, const SpriteEntry& b) { return a.order < b.order; });

  // Runs of masked sprites that follow each other with the same masks and interaction.
  std::vector<size_t> runMasks, applicable;
  MaskInteraction runInteraction = MaskInteraction::None;
  int run = -1;
  for (SpriteEntry& e : sprites) {
    if (e.interaction != MaskInteraction::None) {
      applicable.clear();
      for (size_t i = 0; i < masks.size(); ++i)
        if (masks[i].mask->masks(e.order)) applicable.push_back(i);
      if (applicable.empty()) {
        if (e.interaction == MaskInteraction::VisibleInsideMask) continue;  // nothing to show inside
      } else {
        const bool same = run >= 0 && list.items.back().maskRun == run && runInteraction == e.interaction &&
                          runMasks == applicable;
        if (!same) {
          MaskRun r;
          r.visibleInside = e.interaction == MaskInteraction::VisibleInsideMask;
          for (size_t i : applicable) r.shapes.push_back(masks[i].shape);
          list.masks.push_back(std::move(r));
          run = static_cast<int>(list.masks.size()) - 1;
          runMasks = applicable;
          runInteraction = e.interaction;
        }
        e.item.maskRun = run;
      }
    }
    list.items.push_back(std::move(e.item));
  }
}

void addInterface(const World& world, DrawList& list) {
  RenderBackend* backend = world.service<RenderBackend>();
  const TextScale* textScale = world.service<TextScale>();
  WorldView screen;
  screen.screen = screenSize(world);
  for (const UILayout::Element& el : UILayout::collect(world, UILayout::Look::Drawn)) {
    const GameObject& o = *el.object;
    const Selectable* look = o.getComponent<Selectable>();
    for (auto& c : o.components()) {
      if (!c->enabled()) continue;
      if (auto* image = componentAs<const UIImage>(c.get())) {
        if (image->sprite().empty() || !backend) continue;
        const Color tint = look ? image->color * look->lookTint() : image->color;
        if (tint.a <= 0) continue;
        UIGeometry g = el.geometry;
        if (image->preserveAspect) {
          auto px = backend->pictureSize(image->sprite());
          if (px && px->x > 0 && px->y > 0) {
            const Vec2 size = g.max - g.min, mid = (g.min + g.max) * 0.5f;
            const float k = std::min(size.x / px->x, size.y / px->y);
            const Vec2 half{px->x * k / 2, px->y * k / 2};
            g.min = mid - half;
            g.max = mid + half;
          }
        }
        DrawItem item;
        g.quad(item.center, item.size, item.angle, item.flipY);
        if (item.size.x <= 0 || item.size.y <= 0 || !onScreen(screen, item)) continue;
        item.picture = image->sprite();
        item.tint = tint;
        item.source = image;
        list.items.push_back(std::move(item));
      } else if (auto* text = componentAs<const Text>(c.get())) {
        if (text->color.a <= 0) continue;
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.text = text->displayText();
        if (item.text.empty()) continue;
        el.geometry.quad(item.center, item.size, item.angle, item.flipY);
        item.flipY = false;
        const Affine2D& m = el.geometry.toCanvas;
        item.leastFontPx = text->fontSize * el.geometry.scale * std::sqrt(m.c * m.c + m.d * m.d);
        item.fontPx = item.leastFontPx * (textScale && textScale->factor > 1 ? textScale->factor : 1.0f);
        if (item.fontPx < 1 || item.size.x <= 0 || !onScreen(screen, item)) continue;
        item.fontHint = text->fontHint();
        item.align = text->align();
        item.tint = text->color;
        item.source = text;
        list.items.push_back(std::move(item));
      }
    }
  }
}

}  // namespace

std::optional<ScreenRect> spriteScreenRect(const SpriteRenderer& sprite) {
  WorldView v;
  if (sprite.sprite().empty() || !makeView(sprite.world(), v)) return std::nullopt;
  auto px = v.backend->pictureSize(sprite.sprite());
  DrawItem q;
  if (!px || !worldQuad(v, sprite.transform().worldMatrix(), *px, sprite.pivot, sprite.flipX, q)) return std::nullopt;
  return quadBounds(q.center, q.size, q.angle);
}

namespace {
ScreenRect quadBoundsOf(const DrawItem& item) { return quadBounds(item.center, item.size, item.angle); }
}  // namespace

ScreenRect RenderBackend::reach(const DrawItem& item) { return quadBoundsOf(item); }

ScreenRect quadBounds(Vec2 center, Vec2 size, float angle) {
  const float r = angle / kDegrees;
  const float cs = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
  const float w = size.x * cs + size.y * sn, h = size.x * sn + size.y * cs;
  return {center.x - w / 2, center.y - h / 2, w, h};
}

namespace {

constexpr float kHalfPixel = 0.5f;
constexpr float kHalfColourStep = 0.5f / 255;

// The quad's corners in screen px.
std::array<Vec2, 4> corners(const DrawItem& item) {
  const float r = item.angle / kDegrees;
  const float cs = std::cos(r), sn = std::sin(r);
  const Vec2 h = item.size * 0.5f;
  std::array<Vec2, 4> out;
  int i = 0;
  for (const Vec2 d : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
    out[i++] = {item.center.x + d.x * cs - d.y * sn, item.center.y + d.x * sn + d.y * cs};
  return out;
}

bool near(float a, float b, float within) { return std::fabs(a - b) < within; }

}  // namespace

bool sameQuadOnScreen(const DrawItem& a, const DrawItem& b) {
  if (a.kind != b.kind || a.picture != b.picture || a.flipX != b.flipX || a.flipY != b.flipY ||
      a.maskRun != b.maskRun || a.text != b.text || a.fontHint != b.fontHint || a.align != b.align)
    return false;
  if (a.kind == DrawItem::Kind::Text && std::lround(a.fontPx) != std::lround(b.fontPx)) return false;
  for (float Color::*c : {&Color::r, &Color::g, &Color::b, &Color::a})
    if (!near(a.tint.*c, b.tint.*c, kHalfColourStep)) return false;
  if (a.center == b.center && a.size == b.size && a.angle == b.angle) return true;
  const auto ca = corners(a), cb = corners(b);
  for (size_t i = 0; i < ca.size(); ++i)
    if (!near(ca[i].x, cb[i].x, kHalfPixel) || !near(ca[i].y, cb[i].y, kHalfPixel)) return false;
  return true;
}

namespace {

bool sameItemsOnScreen(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameQuadOnScreen);
}

}  // namespace

bool sameOnScreen(const DrawList& shown, const DrawList& next) {
  if (!(shown.clear == next.clear) || shown.masks.size() != next.masks.size() ||
      !sameItemsOnScreen(shown.items, next.items))
    return false;
  for (size_t i = 0; i < shown.masks.size(); ++i)
    if (shown.masks[i].visibleInside != next.masks[i].visibleInside ||
        !sameItemsOnScreen(shown.masks[i].shapes, next.masks[i].shapes))
      return false;
  return true;
}

DrawList DrawList::build(const World& world) {
  DrawList list;
  addWorld(world, list);
  addInterface(world, list);
  return list;
}

namespace {

ScreenRect unite(const ScreenRect& a, const ScreenRect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

ScreenRect intersect(const ScreenRect& a, const ScreenRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  return {x0, y0, std::max(0.0f, std::min(a.x + a.w, b.x + b.w) - x0), std::max(0.0f, std::min(a.y + a.h, b.y + b.h) - y0)};
}

// What each masked run can change on screen: its quads' bounds, within its masks' when only
// the inside shows (outside the masks the run shows as it is).
std::vector<ScreenRect> runReaches(const DrawList& list) {
  std::vector<ScreenRect> reach(list.masks.size());
  for (const DrawItem& item : list.items)
    if (item.maskRun >= 0) {
      ScreenRect& r = reach[static_cast<size_t>(item.maskRun)];
      r = unite(r, quadBoundsOf(item));
    }
  for (size_t i = 0; i < list.masks.size(); ++i) {
    if (!list.masks[i].visibleInside) continue;
    ScreenRect masks;
    for (const DrawItem& shape : list.masks[i].shapes) masks = unite(masks, quadBoundsOf(shape));
    reach[i] = intersect(reach[i], masks);
  }
  return reach;
}

}  // namespace

void submit(const DrawList& list, RenderBackend& backend) {
  for (const DrawItem& item : list.items) backend.willDraw(item);
  for (const MaskRun& run : list.masks)
    for (const DrawItem& shape : run.shapes) backend.willDraw(shape);
  const std::vector<ScreenRect> reach = runReaches(list);
  backend.beginFrame(list.clear);
  int open = -1;
  for (const DrawItem& item : list.items) {
    if (item.maskRun != open) {
      if (open >= 0) backend.endLayer(list.masks[static_cast<size_t>(open)].shapes,
                                      list.masks[static_cast<size_t>(open)].visibleInside);
      open = item.maskRun;
      if (open >= 0) backend.beginLayer(reach[static_cast<size_t>(open)]);
    }
    backend.draw(item);
  }
  if (open >= 0)
    backend.endLayer(list.masks[static_cast<size_t>(open)].shapes, list.masks[static_cast<size_t>(open)].visibleInside);
  backend.endFrame();
}

}  // namespace engine
