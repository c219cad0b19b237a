/*
 * Helpers over game objects that keep no state of their own. The animation functions look up the
 * Animator on each call and tell by their result whether it exists. relayTouch() turns a touch
 * going down into a call on the day's controller, after asking worldTouchesPaused() whether
 * touches count at all.
 */
#include "game/making/ObjectOps.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/ClassRegistry.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/services/ScreenShare.h"
#include "game/core/DayController.h"

namespace game::ops {

bool playAnimation(engine::GameObject* object, const std::string& state, int layer) {
  if (!object) return false;
  auto* animator = object->getComponent<engine::Animator>();
  if (!animator) return false;
  animator->play(state, layer, 0.0f);
  return true;
}

bool setAnimationSpeed(engine::GameObject* object, float speed) {
  if (!object) return false;
  auto* animator = object->getComponent<engine::Animator>();
  if (!animator) return false;
  animator->speed = speed;
  return true;
}

bool hasAnimation(const engine::GameObject* object) {
  return object && object->getComponent<engine::Animator>() != nullptr;
}

void setOrder(engine::GameObject* go, int val) {
  if (!go) return;
  for (const auto& child : go->children()) {
    // The recursive call shifts what lies below the child and the next statement the child itself,
    // so no sprite is shifted twice. Shifts of 3 and then -3 cancel out.
    if (child->childCount() > 0) setOrder(child.get(), val);
    // Interface images are drawn by their canvas, not by sorting order: sprites only.
    if (auto* sprite = child->getComponent<engine::SpriteRenderer>()) sprite->sortingOrder += val;
  }
}

void relayTouch(const engine::GameObject& self, DayController* mg, const std::string& objKind,
                const std::string& objIndex) {
  if (!mg) return;
  engine::World& world = self.world();
  const auto* input = world.service<engine::Input>();
  if (!input || !input->worldPointerDown() || worldTouchesPaused(world)) return;
  const engine::Camera* camera = engine::Camera::main(world);
  if (!camera) return;
  const engine::Vec3 point = camera->screenToWorld(input->pointerPosition());
  // The loop does not stop at the first match, so waitsFor() is asked afresh for each collider
  // with the right name.
  for (engine::Collider2D* hit : engine::Physics2D::overlapPointAll(world, point.xy())) {
    if (hit->gameObject().name != self.name) continue;
    if (objKind == "Sugar" && mg->waitsFor("sugar")) {
      int index = 0;
      // An objIndex that does not parse as a number selects nothing.
      if (engine::parseIntText(objIndex, index)) mg->selectSugar(index);
    } else if (objKind == "Chopsticks" && mg->waitsFor("chopsticks")) {
      mg->touchChopsticks();
    }
  }
}

bool worldTouchesPaused(const engine::World& world) {
  // Without a manager object or its controller, the photo panel alone decides.
  if (engine::GameObject* manager = world.find("MainGameManager"))
    if (const auto* mg = manager->getComponent<DayController>(); mg && mg->holdsTouches()) return true;
  return ScreenShare::panelShowing(world);
}

DayController* findController(const engine::GameObject& anyObject) {
  engine::GameObject* manager = anyObject.world().find("MainGameManager");
  return manager ? manager->getComponent<DayController>() : nullptr;
}

}  // namespace game::ops
