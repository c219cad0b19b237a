/*
 * Shows one guide effect by switching on its child object and starting the matching animation, and
 * removes the whole effect object on request.
 */
#include "game/deco/GuideEffectScript.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "game/making/ObjectOps.h"
#include "game/services/UtilsScript.h"

namespace game {

void GuideEffectScript::StartEffect(int kind, int num) {
  engine::GameObject& self = gameObject();
  if (kind == 0 && (num == 0 || num == 1)) {
    // Names count from 1 and num from 0, so num 1 gives "Effect2" and "effect2".
    const std::string n = std::to_string(num + 1);
    if (engine::GameObject* child = UtilsScript::findChildObject(&self, "Effect" + n)) child->setActive(true);
    // The state plays on the effect root, so it is requested even when the child is missing.
    ops::playAnimation(&self, "effect" + n);
  } else if (kind == 1 && num == 0) {
    engine::GameObject* child = UtilsScript::findChildObject(&self, "Effect3");
    if (!child) return;
    child->setActive(true);
    engine::GameObject* end = UtilsScript::findChildObject(child, "effectend");
    // A missing part clears the handle, so a skeleton from an earlier call is not restarted.
    skeletonGraphic = end ? end->getComponent<engine::SkeletonAnimation>() : nullptr;
    if (engine::SkeletonAnimation* skeleton = skeletonGraphic.get()) skeleton->setAnimation(0, "animation", true);
  }
}

void GuideEffectScript::DestroyEffect() { world().destroy(&gameObject()); }

void GuideEffectScript::describe(engine::ClassBuilder<GuideEffectScript>& c) {
  c.field("skeletonGraphic", &GuideEffectScript::skeletonGraphic).message("DestroyEffect", &GuideEffectScript::DestroyEffect);
}

}  // namespace game
