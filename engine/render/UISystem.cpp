#include "engine/render/UISystem.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Dropdown.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/UIImage.h"
#include "engine/render/UILayout.h"
#include "engine/render/UIRect.h"

namespace engine {

UISystem::UISystem(World& world) : world_(world) { world_.setService<UISystem>(this); }

UISystem::~UISystem() {
  if (world_.service<UISystem>() == this) world_.setService<UISystem>(nullptr);
}

void UISystem::install(Runtime& runtime) {
  runtime.hooks.input.push_back([this](World&) { update(); });
}

namespace {
bool takesPointer(const GameObject& o) {
  for (auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* i = componentAs<const UIImage>(c.get()); i && i->raycastTarget) return true;
    if (auto* t = componentAs<const Text>(c.get()); t && t->raycastTarget) return true;
    if (componentAs<const Selectable>(c.get())) return true;
  }
  return false;
}

Selectable* selectableOf(GameObject* o) {
  for (; o; o = o->parent())
    if (auto* s = o->getComponent<Selectable>(); s && s->enabled()) return s;
  return nullptr;
}

bool isWithin(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

std::optional<ScreenRect> unite(std::optional<ScreenRect> a, const ScreenRect& b) {
  if (!a) return b;
  const float x0 = std::min(a->x, b.x), y0 = std::min(a->y, b.y);
  const float x1 = std::max(a->x + a->w, b.x + b.w), y1 = std::max(a->y + a->h, b.y + b.h);
  return ScreenRect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<ScreenRect> colliderRect(const GameObject& o) {
  const Camera* cam = Camera::main(o.world());
  if (!cam) return std::nullopt;
  const Affine2D m = o.transform.worldMatrix();
  std::optional<ScreenRect> out;
  auto addLocalBox = [&](Vec2 c, Vec2 half) {
    const Vec2 corners[4] = {{c.x - half.x, c.y - half.y}, {c.x + half.x, c.y - half.y},
                             {c.x + half.x, c.y + half.y}, {c.x - half.x, c.y + half.y}};
    for (const Vec2& p : corners) {
      const Vec2 s = cam->worldToScreen(Vec3{m.apply(p).x, m.apply(p).y, 0});
      out = unite(out, ScreenRect{s.x, s.y, 0, 0});
    }
  };
  if (auto* box = o.getComponent<BoxCollider2D>()) addLocalBox(box->offset, box->size * 0.5f);
  if (auto* circle = o.getComponent<CircleCollider2D>()) {
    const Vec2 sc = m.scale();
    const float r = circle->radius * std::max(sc.x, sc.y);
    const Vec2 c = m.apply(circle->offset);
    const Vec2 a = cam->worldToScreen(Vec3{c.x - r, c.y + r, 0}), b = cam->worldToScreen(Vec3{c.x + r, c.y - r, 0});
    out = unite(out, ScreenRect{a.x, a.y, b.x - a.x, b.y - a.y});
  }
  return out;
}

// The object's own enabled selectable when it asks for a touch area larger than its rectangle.
Selectable* grownSelectable(const GameObject& o) {
  auto* s = o.getComponent<Selectable>();
  return s && s->enabled() && (s->touchSize.x > 0 || s->touchSize.y > 0) ? s : nullptr;
}

// The element's rectangle grown about its middle to the selectable's touch size.
UIGeometry touchGeometry(UIGeometry g, const Selectable& s) {
  const Vec2 middle = (g.min + g.max) * 0.5f;
  const Vec2 half{std::max((g.max.x - g.min.x) / 2, s.touchSize.x / 2), std::max((g.max.y - g.min.y) / 2, s.touchSize.y / 2)};
  g.min = middle - half;
  g.max = middle + half;
  return g;
}

void spritesBelow(const GameObject& o, std::optional<ScreenRect>& out) {
  for (auto& ch : o.children()) {
    if (!ch->activeSelf()) continue;
    if (auto* sr = ch->getComponent<SpriteRenderer>(); sr && sr->enabled())
      if (auto r = spriteScreenRect(*sr)) out = unite(out, *r);
    spritesBelow(*ch, out);
  }
}
}  // namespace

UISystem::Hit UISystem::hitTest(Vec2 screen) const {
  auto elements = UILayout::collect(world_);
  Hit near;  // the topmost element whose grown touch area (not its rectangle) holds the point
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    GameObject* o = it->object;
    if (!takesPointer(*o)) continue;
    if (it->geometry.containsScreen(screen)) {
      Selectable* s = selectableOf(o);
      // A touch on an element's own rectangle is that element's; a plain picture or backdrop
      // below a grown touch area gives way to it.
      if (!s && near.object) return near;
      return {o, s};
    }
    if (near.object) continue;
    if (Selectable* s = grownSelectable(*o); s && touchGeometry(it->geometry, *s).containsScreen(screen)) near = {o, s};
  }
  return near;
}

std::optional<ScreenRect> UISystem::touchRect(GameObject& object) {
  if (object.getComponent<UIRect>() || object.getComponent<Selectable>()) {
    auto g = UILayout::geometry(object);
    if (!g) return std::nullopt;
    if (Selectable* s = grownSelectable(object)) return touchGeometry(*g, *s).screenBounds();
    return g->screenBounds();
  }
  return colliderRect(object);
}

bool UISystem::pointerOverUI() const {
  const Input* in = world_.service<Input>();
  return in && isOverUI(in->pointerPosition());
}

Selectable* UISystem::pressed() const { return pressed_.get(); }

bool UISystem::closeDropdownsOutside(GameObject* hit) {
  bool closed = false;
  for (const Handle<Component>& h : world_.liveComponents()) {
    auto* d = componentAs<Dropdown>(h.get());
    if (!d || !d->isOpen()) continue;
    if (hit && (isWithin(hit, d->list()) || hit == &d->gameObject())) continue;
    d->hide();
    closed = true;
  }
  return closed;
}

void UISystem::update() {
  Input* in = world_.service<Input>();
  if (!in) return;
  const Vec2 pos = in->pointerPosition();

  if (in->pointerDown()) {
    if (Selectable* old = pressed_.get()) old->pressed_ = false;
    pressed_ = nullptr;
    const Hit hit = hitTest(pos);
    const bool closedList = closeDropdownsOutside(hit.object);
    // Whatever of the interface lies under the press keeps it from the world, also a picture or
    // a greyed button; so does the press that only closes an open list.
    if (hit.object || closedList) in->claimPointer();
    if (!closedList && hit.selectable && hit.selectable->isInteractable()) {
      pressed_ = hit.selectable;
      hit.selectable->pressed_ = true;
      hit.selectable->onPointerDown(pos);
    }
  } else if (in->pointerHeld()) {
    if (Selectable* s = pressed_.get()) {
      if (s->isInteractable()) {
        s->onPointerDrag(pos);
      } else {
        s->pressed_ = false;
        pressed_ = nullptr;
      }
    }
  }

  if (in->pointerUp()) {
    if (Selectable* s = pressed_.get()) {
      s->pressed_ = false;
      pressed_ = nullptr;
      if (s->isInteractable()) s->onPointerUp(pos, hitTest(pos).selectable == s);
    }
  }
}

std::optional<ScreenRect> UISystem::colliderScreenRect(const GameObject& object) { return colliderRect(object); }

bool UISystem::clickButton(Button& button) { return button.click(); }

std::optional<ScreenRect> UISystem::screenRect(GameObject& object) {
  const bool element = object.getComponent<UIRect>() || object.getComponent<UIImage>() ||
                       object.getComponent<Text>() || object.getComponent<Selectable>();
  if (element)
    if (auto g = UILayout::geometry(object)) return g->screenBounds();
  if (auto* sr = object.getComponent<SpriteRenderer>())
    if (auto r = spriteScreenRect(*sr)) return r;
  if (auto r = colliderRect(object)) return r;
  std::optional<ScreenRect> out;
  spritesBelow(object, out);
  if (!out)
    if (auto g = UILayout::geometry(object)) return g->screenBounds();
  return out;
}

}  // namespace engine
