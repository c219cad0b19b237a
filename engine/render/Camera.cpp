#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace engine {

Vec3 Camera::screenToWorld(Vec2 screenPx) const { return screenToWorld(screenPx, screenSize(world())); }
Vec2 Camera::worldToScreen(Vec3 w) const { return worldToScreen(w, screenSize(world())); }

Vec3 Camera::screenToWorld(Vec2 p, Vec2 screen) const {
  const Vec3 c = transform().position();
  const float ppu = pixelsPerUnit(screen.y);
  return {c.x + (p.x - screen.x / 2) / ppu, c.y - (p.y - screen.y / 2) / ppu, 0};
}

Vec2 Camera::worldToScreen(Vec3 w, Vec2 screen) const {
  const Vec3 c = transform().position();
  const float ppu = pixelsPerUnit(screen.y);
  return {screen.x / 2 + (w.x - c.x) * ppu, screen.y / 2 - (w.y - c.y) * ppu};
}

int Camera::addAfterRender(std::function<void()> callback) {
  afterRender_.emplace_back(nextId_, std::move(callback));
  return nextId_++;
}

void Camera::removeAfterRender(int id) {
  std::erase_if(afterRender_, [id](const auto& e) { return e.first == id; });
}

void Camera::runAfterRender() {
  drawnFrameRequested_ = false;
  // A copy: callbacks may add or remove callbacks while they run.
  auto callbacks = afterRender_;
  for (auto& [id, fn] : callbacks) {
    const bool stillThere =
        std::any_of(afterRender_.begin(), afterRender_.end(), [key = id](const auto& e) { return e.first == key; });
    if (stillThere && fn) fn();
  }
}

Camera* Camera::main(const World& world) {
  Camera* best = nullptr;
  for (const Handle<Component>& h : world.liveComponents()) {
    auto* cam = componentAs<Camera>(h.get());
    if (!cam || !cam->isActiveAndEnabled() || cam->gameObject().destroyRequested()) continue;
    if (cam->isMain) return cam;
    if (!best || cam->depth < best->depth) best = cam;
  }
  return best;
}

Camera* Camera::main() {
  World* w = World::current();
  return w ? main(*w) : nullptr;
}

void Camera::describe(ClassBuilder<Camera>& c) {
  c.field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("depth", &Camera::depth)
      .field("isMain", &Camera::isMain);
}

}  // namespace engine
