#include "game/deco/GuidePosScript.h"

#include <algorithm>

#include <cctype>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/DocumentBuilder.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/deco/DecoScript.h"
#include "game/deco/GuideEffectScript.h"
#include "game/making/ObjectOps.h"
#include "game/services/SoundManager.h"
#include "game/core/DayController.h"

namespace game {
namespace {

// The one-shot a touch plays in each stage kind; none in the others.
const char* touchSound(DecoScript::DECOSTATE state) {
  switch (state) {
    case DecoScript::DECOSTATE::MODEFY: return "snd08";
    case DecoScript::DECOSTATE::DECO: return "snd03";
    case DecoScript::DECOSTATE::TOPPING: return "snd16";
    default: return nullptr;
  }
}

}  // namespace

bool GuidePosScript::layerOf(const std::string& name, int& layer) {
  if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back()))) return false;
  layer = (name.back() - '0') - 1;
  return true;
}

void GuidePosScript::update() {
  if (!bTouch) return;
  if (touchedThisFrame()) onTouched();
  if (bGuiding && GuideKind == 0 && EndTime != -1) {
    StartTime += world().clock().deltaTime();
    if (StartTime > EndTime) {
      bGuiding = false;
      if (engine::GameObject* effect = guideObject.get()) effect->setActive(false);
    }
  }
}

// Several colliders of this object under the touch still make one touch. A touch the interface
// took, or one while the day rests (paused, a popup, the photo), is not for the stand.
namespace {
float distanceSquared(engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 d{a.x - b.x, a.y - b.y};
  return d.x * d.x + d.y * d.y;
}
}  // namespace

bool GuidePosScript::touchedThisFrame() const {
  engine::World& w = world();
  const auto* input = w.service<engine::Input>();
  if (!input || !input->worldPointerDown() || ops::worldTouchesPaused(w)) return false;
  const engine::Camera* camera = engine::Camera::main(w);
  if (!camera) return false;
  const engine::Vec2 point = camera->screenToWorld(input->pointerPosition()).xy();
  const auto hits = engine::Physics2D::overlapPointAll(w, point);
  if (std::none_of(hits.begin(), hits.end(), [&](engine::Collider2D* c) { return &c->gameObject() == &gameObject(); }))
    return false;
  // Touch areas are larger than a finger's reach between close positions: of the open positions
  // under the touch, the one whose middle is nearest takes it.
  const float mine = distanceSquared(gameObject().transform.position().xy(), point);
  for (engine::Collider2D* c : hits) {
    const engine::GameObject& other = c->gameObject();
    if (&other == &gameObject()) continue;
    const auto* position = other.getComponent<GuidePosScript>();
    if (position && position->bTouch && position->isActiveAndEnabled() &&
        distanceSquared(other.transform.position().xy(), point) < mine)
      return false;
  }
  return true;
}

void GuidePosScript::onTouched() {
  GuideTouchClick = true;
  stopGuide();
  for (const auto& child : gameObject().children()) child->setActive(false);

  engine::GameObject* root = DecoObject.get();
  DecoScript* deco = root ? root->getComponent<DecoScript>() : nullptr;
  if (!deco) return;
  deco->setDecoRun();
  if (const char* clip = touchSound(deco->decoState))
    if (SoundManager* sound = SoundManager::Instance()) sound->Play(clip, true, false, 0, nullptr, 1.0f);

  if (deco->decoState == DecoScript::DECOSTATE::FINISH) {
    ops::playAnimation(root, "Finish");
    if (DayController* mg = ops::findController(gameObject())) mg->giveToGuest();
    return;
  }
  int layer = 0;
  if (!layerOf(gameObject().name, layer)) return;
  if (engine::GameObject* animated = mainGameObject.get())
    if (auto* animator = animated->getComponent<engine::Animator>())
      // No start time: a state that already plays on its layer goes on instead of restarting.
      animator->play(gameObject().name, layer, -1.0f);
}

void GuidePosScript::startGuide() {
  if (GuideTouchClick) return;
  bGuiding = true;
  StartTime = 0;
  engine::GameObject* effect = guideObject.get();
  if (GuideKind != 0 && effect) {
    // A looping effect still showing goes before the new one, or it would loop on unowned.
    world().destroy(effect);
    effect = nullptr;
  }
  if (!effect) {
    const engine::Vec3 at = transform().position();
    effect = engine::instantiate(guidePrefab, nullptr, engine::Vec3{at.x, at.y, 0});
    if (effect) effect->transform.localRotation = 0;
    guideObject = effect;
  } else {
    effect->setActive(true);
  }
  if (!effect) return;
  if (auto* script = effect->getComponent<GuideEffectScript>()) script->StartEffect(GuideKind, GuideNum);
}

void GuidePosScript::stopGuide() {
  engine::GameObject* effect = guideObject.get();
  if (!effect) return;
  auto* script = effect->getComponent<GuideEffectScript>();
  if (!script) return;
  bGuiding = false;
  script->DestroyEffect();
  guideObject = nullptr;
}

void GuidePosScript::onDestroy() {
  if (engine::GameObject* effect = guideObject.get()) world().destroy(effect);
}

void GuidePosScript::describe(engine::ClassBuilder<GuidePosScript>& c) {
  using P = GuidePosScript;
  c.field("GuideKind", &P::GuideKind)
      .field("GuideNum", &P::GuideNum)
      .field("bTouch", &P::bTouch)
      .field("bGuiding", &P::bGuiding)
      .field("StartTime", &P::StartTime)
      .field("EndTime", &P::EndTime)
      .field("GuideTouchClick", &P::GuideTouchClick)
      .field("guidePrefab", &P::guidePrefab)
      .field("DecoObject", &P::DecoObject)
      .field("mainGameObject", &P::mainGameObject)
      .field("guideObject", &P::guideObject)
      .message("startGuide", &P::startGuide)
      .message("stopGuide", &P::stopGuide)
      .message("setTouch", &P::setTouch);
}

}  // namespace game
