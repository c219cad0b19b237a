/*
 * Answers touch queries and point hit tests for callers that hold no world: each call looks up the
 * current world, then its input service or main camera. If one of these is absent, the result is
 * simply empty. `button` is an index into the present list of touches, not a lasting finger id.
 */
#include "game/services/InputAPI.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game::ZumoAPI {
namespace {

const engine::Input* input() {
  const engine::World* world = engine::World::current();
  return world ? world->service<engine::Input>() : nullptr;
}

std::vector<engine::Touch> touches() {
  const engine::Input* in = input();
  return in ? in->touches() : std::vector<engine::Touch>{};
}

// Began when it went down this frame, Ended when it went up, Stationary while held: the
// engine reports no per-frame movement of a touch, so a held touch never reads as Moved.
InputType phaseOf(const engine::Touch& touch) {
  // Down is tested first, so a touch flagged both down and up in one frame reads as Began.
  if (touch.down) return InputType::Began;
  if (touch.up) return InputType::Ended;
  return InputType::Stationary;
}

}  // namespace

bool InputAPI::CheckInputBegin(int button) { return GetCurrentInputType(button) == InputType::Began; }

engine::Vec2 InputAPI::GetInputPos(int /*button*/) {
  const std::vector<engine::Touch> all = touches();
  // Uses the first touch whatever the button; without touches it returns a default Vec2, so check
  // the phase first to tell the two apart.
  return all.empty() ? engine::Vec2{} : all.front().position;
}

bool InputAPI::CheckInputCancel(int button) {
  const InputType phase = GetCurrentInputType(button);
  return phase == InputType::Ended || phase == InputType::Canceled;
}

InputType InputAPI::GetCurrentInputType(int button) {
  const std::vector<engine::Touch> all = touches();
  // With one finger down, button 0 has a phase and button 1 gives None.
  if (button < 0 || static_cast<size_t>(button) >= all.size()) return InputType::None;
  return phaseOf(all[static_cast<size_t>(button)]);
}

std::vector<RaycastHit2D> InputAPI::hitsAt(engine::Vec2 v2pos) {
  std::vector<RaycastHit2D> hits;
  const engine::World* world = engine::World::current();
  const engine::Camera* camera = world ? engine::Camera::main(*world) : nullptr;
  if (!camera) return hits;
  // The query takes a screen position; colliders are tested at the matching world point, which
  // each hit then carries.
  const engine::Vec2 point = camera->screenToWorld(v2pos).xy();
  for (engine::Collider2D* collider : engine::Physics2D::overlapPointAll(*world, point))
    hits.push_back({collider, point, {}, 0, 0});
  return hits;
}

RaycastHit2D InputAPI::SearchHitWithVec2(engine::Vec2 v2pos) {
  const std::vector<RaycastHit2D> hits = hitsAt(v2pos);
  // Takes the first collider in the order the physics query returned; nothing here sorts them.
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

RaycastHit2D InputAPI::SearchHitWithVec2(engine::Vec2 v2pos, const std::string& tag) {
  // Any tag other than kUntagged gives an empty hit without testing the point.
  if (tag != kUntagged) return {};
  return SearchHitWithVec2(v2pos);
}

}  // namespace game::ZumoAPI
