#include "engine/anim/AnimationSystem.h"

#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"

namespace engine {

void advanceAnimation(World& world) {
  const float dt = world.clock().deltaTime();
  // The world's component list is walked rather than a list of our own: no registration to keep
  // in step with enable/disable/destroy, and creation order for free. Both classes are final, so
  // an exact type test replaces a dynamic_cast per component.
  const std::vector<Handle<Component>>& all = world.liveComponents();
  const size_t n = all.size();  // components added by handlers wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = all[i].get();
    if (!c) continue;
    const std::type_info& type = typeid(*c);
    if (type == typeid(Animator)) {
      if (c->isActiveAndEnabled()) static_cast<Animator*>(c)->advance(dt);
    } else if (type == typeid(SkeletonAnimation)) {
      if (c->isActiveAndEnabled()) static_cast<SkeletonAnimation*>(c)->advance(dt);
    }
  }
}

void installAnimation(Runtime& runtime) { runtime.hooks.animate.push_back(advanceAnimation); }

}  // namespace engine
