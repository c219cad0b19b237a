#include "engine/render/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ComponentCast.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Focusable.h"
#include "engine/render/Canvas.h"
#include "engine/render/Dropdown.h"
#include "engine/render/Selectable.h"
#include "engine/render/Slider.h"
#include "engine/render/UIImage.h"
#include "engine/render/UILayout.h"
#include "engine/render/UIRect.h"
#include "engine/render/UISystem.h"

namespace engine {
namespace {
// Above every canvas of the game.
constexpr int kRingSortingOrder = 30000;

bool isWithin(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

Selectable* ownSelectable(const GameObject& o) {
  auto* s = o.getComponent<Selectable>();
  return s && s->enabled() ? s : nullptr;
}

const Focusable* ownFocusable(const GameObject& o) {
  auto* f = o.getComponent<Focusable>();
  return f && f->enabled() ? f : nullptr;
}

bool onScreen(Vec2 p, Vec2 screen) { return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y; }

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

FocusNavigator::FocusNavigator(World& world, Options options) : world_(world), options_(std::move(options)) {
  world_.setService<FocusNavigator>(this);
}

FocusNavigator::~FocusNavigator() {
  if (world_.service<FocusNavigator>() == this) world_.setService<FocusNavigator>(nullptr);
}

void FocusNavigator::install(Runtime& runtime) {
  runtime.hooks.input.push_back([this](World&) { update(); });
  runtime.hooks.settle.push_back([this](World&) { settle(); });
}

bool FocusNavigator::ringShown() const {
  const GameObject* ring = ring_.get();
  return ring && ring->activeSelf();
}

std::vector<FocusNavigator::Target> FocusNavigator::targets() const {
  std::vector<Target> out;
  const UISystem* ui = world_.service<UISystem>();
  if (!ui) return out;
  const Vec2 screen = screenSize(world_);

  const GameObject* openList = nullptr;
  for (const Handle<Component>& h : world_.liveComponents())
    if (auto* d = componentAs<Dropdown>(h.get()); d && d->isOpen() && d->list()) openList = d->list();

  for (const UILayout::Element& e : UILayout::collect(world_)) {
    GameObject* o = e.object;
    Selectable* s = ownSelectable(*o);
    if (!s || !s->isInteractable()) continue;
    if (openList && !isWithin(o, openList)) continue;
    const ScreenRect rect = e.geometry.screenBounds();
    const Vec2 middle = rect.center();
    // Covered at its middle (a popup's dim, another element): a finger there would not reach it.
    if (!onScreen(middle, screen) || ui->hitTest(middle).selectable != s) continue;
    const Focusable* f = ownFocusable(*o);
    if (f && !f->when.empty() && worldGate && !worldGate(*o, f->when)) continue;
    out.push_back({o, rect, false, f && f->hold, f && f->takesFocus});
  }
  if (openList) return out;

  for (const Handle<Component>& h : world_.liveComponents()) {
    auto* f = componentAs<Focusable>(h.get());
    if (!f || !f->isActiveAndEnabled() || !f->gameObject().activeInHierarchy()) continue;
    GameObject& o = f->gameObject();
    if (ownSelectable(o) || o.getComponent<UIRect>()) continue;  // an interface element: above
    // Where a finger would touch it: its collider, else its pictures.
    std::optional<ScreenRect> rect = UISystem::colliderScreenRect(o);
    if (!rect) rect = UISystem::screenRect(o);
    if (!rect) continue;
    const Vec2 middle = rect->center();
    if (!onScreen(middle, screen) || ui->hitTest(middle).object) continue;
    if (worldGate && !worldGate(o, f->when)) continue;
    out.push_back({&o, *rect, true, f->hold, f->takesFocus});
  }
  return out;
}

int FocusNavigator::neighbour(const std::vector<Target>& targets, int from, NavAction direction) {
  if (from < 0 || from >= static_cast<int>(targets.size())) return targets.empty() ? -1 : 0;
  if (direction == NavAction::Next) return (from + 1) % static_cast<int>(targets.size());
  const Vec2 a = targets[static_cast<size_t>(from)].rect.center();
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
    if (i == from) continue;
    const Vec2 d = targets[static_cast<size_t>(i)].rect.center() - a;
    float ahead = 0, side = 0;
    switch (direction) {
      case NavAction::Left: ahead = -d.x, side = std::fabs(d.y); break;
      case NavAction::Right: ahead = d.x, side = std::fabs(d.y); break;
      case NavAction::Up: ahead = -d.y, side = std::fabs(d.x); break;
      case NavAction::Down: ahead = d.y, side = std::fabs(d.x); break;
      default: return -1;
    }
    // Only what lies that way, and more that way than across: a row's neighbour is not the
    // button far below it.
    if (ahead < 1 || side > ahead * 2) continue;
    const float score = ahead + 2 * side;
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

// Keeps the focus on something reachable: the game's next step when it appears, else where
// the focus was, else the nearest to where it was.
void FocusNavigator::follow(const std::vector<Target>& targets) {
  auto index = [&](const GameObject* o) {
    for (size_t i = 0; i < targets.size(); ++i)
      if (targets[i].object == o) return static_cast<int>(i);
    return -1;
  };
  auto wasReachable = [&](const GameObject* o) {
    return std::any_of(reachable_.begin(), reachable_.end(), [&](const Handle<GameObject>& h) { return h.get() == o; });
  };
  int present = index(focus_.get());
  const bool onAStep = present >= 0 && targets[static_cast<size_t>(present)].takesFocus;
  if (!onAStep) {
    const Vec2 from = present >= 0 ? targets[static_cast<size_t>(present)].rect.center() : lastPlace_;
    int step = -1;
    for (size_t i = 0; i < targets.size(); ++i)
      if (targets[i].takesFocus && !wasReachable(targets[i].object) &&
          (step < 0 || distance(targets[i].rect.center(), from) < distance(targets[static_cast<size_t>(step)].rect.center(), from)))
        step = static_cast<int>(i);
    if (step >= 0) present = step;
  }
  if (present < 0 && !targets.empty()) {
    const Vec2 from = lastPlace_.x < 0 ? screenSize(world_) * 0.5f : lastPlace_;
    present = 0;
    for (size_t i = 1; i < targets.size(); ++i)
      if (distance(targets[i].rect.center(), from) < distance(targets[static_cast<size_t>(present)].rect.center(), from))
        present = static_cast<int>(i);
  }
  focus_ = present >= 0 ? targets[static_cast<size_t>(present)].object : nullptr;
  if (present >= 0) lastPlace_ = targets[static_cast<size_t>(present)].rect.center();
  remember(targets);
}

void FocusNavigator::remember(const std::vector<Target>& targets) {
  reachable_.clear();
  for (const Target& t : targets) reachable_.push_back(t.object);
}

bool FocusNavigator::focusOnOneOf(const std::vector<const GameObject*>& objects) {
  const Input* in = world_.service<Input>();
  if (!in || in->lastUse() == InputUse::Pointer || !ringShown()) return false;
  auto wanted = [&](const GameObject* o) { return std::find(objects.begin(), objects.end(), o) != objects.end(); };
  const std::vector<Target> now = targets();
  const Vec2 from = lastPlace_.x < 0 ? screenSize(world_) * 0.5f : lastPlace_;
  const Target* best = nullptr;
  for (const Target& t : now) {
    if (!wanted(t.object)) continue;
    if (t.object == focus_.get()) return true;
    if (!best || distance(t.rect.center(), from) < distance(best->rect.center(), from)) best = &t;
  }
  if (!best) return false;
  focus_ = best->object;
  lastPlace_ = best->rect.center();
  // What is reachable now is no longer new: a step that appeared with it does not take the focus
  // back when the frame settles.
  remember(now);
  return true;
}

void FocusNavigator::act(Input& in, const std::vector<Target>& targets) {
  int present = -1;
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i].object == focus_.get()) present = static_cast<int>(i);

  if (in.navDown(NavAction::Back)) {
    for (const Handle<Component>& h : world_.liveComponents())
      if (auto* d = componentAs<Dropdown>(h.get()); d && d->isOpen()) {
        d->hide();
        in.takeBack();
      }
  }
  if (present < 0) return;
  const Target& t = targets[static_cast<size_t>(present)];
  if (t.hold && in.navHeld(NavAction::Confirm)) in.setHeldSpin(1);

  if (auto* slider = t.object->getComponent<Slider>(); slider && slider->isInteractable()) {
    const float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 10;
    const bool less = moved(in, NavAction::Left), more = moved(in, NavAction::Right);
    if (less) slider->setValue(slider->value - step);
    if (more) slider->setValue(slider->value + step);
    if (less || more) return;
  } else if (!t.hold && in.navDown(NavAction::Confirm)) {
    in.tapAt(t.rect.center());
    return;
  }
  for (NavAction a : {NavAction::Up, NavAction::Down, NavAction::Left, NavAction::Right, NavAction::Next}) {
    if (a == NavAction::Next ? !in.navDown(a) : !moved(in, a)) continue;
    const int next = neighbour(targets, present, a);
    if (next >= 0) {
      focus_ = targets[static_cast<size_t>(next)].object;
      lastPlace_ = targets[static_cast<size_t>(next)].rect.center();
    }
    return;
  }
}

namespace {
constexpr NavAction kArrows[4] = {NavAction::Up, NavAction::Down, NavAction::Left, NavAction::Right};
}

void FocusNavigator::countHeldArrows(const Input& in, float seconds) {
  for (int i = 0; i < 4; ++i) {
    repeats_[i] = false;
    if (!in.navHeld(kArrows[i]) || in.navDown(kArrows[i])) {
      heldFor_[i] = 0;
      nextRepeat_[i] = kRepeatDelay;
      continue;
    }
    heldFor_[i] += seconds;
    if (heldFor_[i] >= nextRepeat_[i]) {
      repeats_[i] = true;
      nextRepeat_[i] += kRepeatEvery;
    }
  }
}

bool FocusNavigator::moved(const Input& in, NavAction direction) const {
  for (int i = 0; i < 4; ++i)
    if (kArrows[i] == direction) return in.navDown(direction) || repeats_[i];
  return in.navDown(direction);
}

void FocusNavigator::update() {
  Input* in = world_.service<Input>();
  if (!in) return;
  countHeldArrows(*in, world_.clock().unscaledDeltaTime());
  if (in->lastUse() == InputUse::Pointer) {
    placeRing(nullptr);
    return;
  }
  const bool wasShown = ringShown();
  std::vector<Target> now = targets();
  follow(now);
  // The first key after a touch only brings the ring back.
  if (wasShown) act(*in, now);
  showRing(now, wasShown);
}

// The frame's updates and animation events may have brought the game's next step (the candy
// once the chopsticks are in the machine, in the same frame as its tip) or taken the focused
// one away: the ring goes there before the frame is drawn, not a frame late.
void FocusNavigator::settle() {
  const Input* in = world_.service<Input>();
  if (!in || in->lastUse() == InputUse::Pointer || !ringShown()) return;
  std::vector<Target> now = targets();
  follow(now);
  showRing(now, true);
}

void FocusNavigator::showRing(const std::vector<Target>& now, bool wasShown) {
  const Target* shown = nullptr;
  for (const Target& t : now)
    if (t.object == focus_.get()) shown = &t;
  placeRing(shown);
  if (!shown && !wasShown && !ring_.get()) return;
  // With nothing to focus the ring stays up, empty, so the next key acts at once.
  if (!shown)
    if (GameObject* ring = ring_.get()) {
      ring->setActive(true);
      for (auto& c : ring->children()) c->setActive(false);
    }
}

void FocusNavigator::placeRing(const Target* target) {
  GameObject* ring = ring_.get();
  if (!target) {
    if (ring) ring->setActive(false);
    return;
  }
  if (!ring) {
    ring = world_.createObject("FocusRing");
    world_.keepAcrossScenes(ring);
    ring->addComponent<Canvas>()->sortingOrder = kRingSortingOrder;
    for (int i = 0; i < 4; ++i) {
      GameObject* corner = world_.createObject("Corner" + std::to_string(i), ring);
      auto* r = corner->addComponent<UIRect>();
      r->anchorMin = r->anchorMax = {0, 0};
      auto* image = corner->addComponent<UIImage>();
      image->setSprite(options_.ringCorner);
      image->raycastTarget = false;  // the ring never takes a touch
      // Top-left, top-right, bottom-right, bottom-left: the one picture turned clockwise.
      corner->transform.localRotation = -90.0f * static_cast<float>(i);
    }
    ring_ = ring;
  }
  ring->setActive(true);
  // The ring's canvas has no scaler: its layout units are screen pixels, y up.
  const Vec2 screen = screenSize(world_);
  const float scale = designScale(screen);
  const float side = options_.cornerSize * scale, out = options_.margin * scale;
  // The ring stands a little outside the element and is never smaller than its corners: around a
  // thin slider it frames the track and its handle instead of shrinking to specks.
  const ScreenRect& r = target->rect;
  const float w = std::max(r.w + 2 * out, 2 * side), h = std::max(r.h + 2 * out, 2 * side);
  const Vec2 c = r.center();
  const float left = c.x - w / 2 + side / 2, right = c.x + w / 2 - side / 2;
  const float top = screen.y - (c.y - h / 2) - side / 2, bottom = screen.y - (c.y + h / 2) + side / 2;
  const Vec2 places[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  for (int i = 0; i < 4 && i < static_cast<int>(ring->childCount()); ++i) {
    GameObject* corner = ring->child(static_cast<size_t>(i));
    corner->setActive(true);
    auto* rect = corner->getComponent<UIRect>();
    rect->anchoredPosition = places[i];
    rect->sizeDelta = {side, side};
  }
}

}  // namespace engine
