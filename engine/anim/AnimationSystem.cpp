#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/World.h"

namespace engine {

void advanceAnimation(World& world) {
  const float dt = world.clock().deltaTime();
  // The world's component list is walked rather than a list of our own: no registration to keep
  // in step with enable/disable/destroy, and creation order for free. The type tests are cached
  // per class (componentAs), not a comparison of type names per component.
  const std::vector<Handle<Component>>& all = world.liveComponents();
  const size_t n = all.size();  // components added by handlers wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = all[i].get();
    if (!c) continue;
    if (auto* animator = componentAs<Animator>(c)) {
      if (c->isActiveAndEnabled()) animator->advance(dt);
    } else if (auto* skeleton = componentAs<SkeletonAnimation>(c)) {
      if (c->isActiveAndEnabled()) skeleton->advance(dt);
    }
  }
}

void installAnimation(Runtime& runtime) { runtime.hooks.animate.push_back(advanceAnimation); }

}  // namespace engine
