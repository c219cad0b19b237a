/*
 * Plays a touch hint as a skeletal animation or a keyframe state and ends it through a completion
 * callback or a timer. The start goes by the kind argument, while the timer in update goes by the
 * GuideKind field. Both endings meet in endGuide.
 */
#include "game/deco/TouchEffect.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "game/making/ObjectOps.h"
#include "game/core/DayController.h"

namespace game {

void TouchEffect::startGuide(int kind, const std::string& guideName, int slot) {
  idx = slot;
  if (kind == 1) {
    skeletonGraphic = gameObject().getComponentInChildren<engine::SkeletonAnimation>(true);
    if (engine::SkeletonAnimation* skeleton = skeletonGraphic.get()) {
      skeleton->setAnimation(0, "effect", false);
      // The callback holds a handle, not a bare pointer, so a completion arriving after the hint
      // is gone does nothing.
      engine::Handle<TouchEffect> self(this);
      skeleton->onComplete = [self](int, const std::string&) {
        if (TouchEffect* effect = self.get()) effect->endGuide();
      };
    }
  } else if (kind == 0) {
    ops::playAnimation(&gameObject(), guideName);
    DelayTime = 0;
  }
}

void TouchEffect::update() {
  if (GuideKind != 0) return;
  DelayTime += world().clock().deltaTime();
  if (DelayTime > maxDelayTime) endGuide();
}

void TouchEffect::endGuide() {
  // The report goes out before the destroy request; slot 2 sends "shakeend/2". Without a
  // controller the hint is still removed.
  if (DayController* mg = ops::findController(gameObject())) mg->setAniEnd("shakeend/" + std::to_string(idx));
  world().destroy(&gameObject());
}

void TouchEffect::describe(engine::ClassBuilder<TouchEffect>& c) {
  c.field("GuideKind", &TouchEffect::GuideKind)
      .field("DelayTime", &TouchEffect::DelayTime)
      .field("maxDelayTime", &TouchEffect::maxDelayTime)
      .field("idx", &TouchEffect::idx)
      .message("endGuide", &TouchEffect::endGuide);
}

}  // namespace game
