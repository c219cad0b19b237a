#pragma once
// The animation stage of the frame: advances every active Animator and SkeletonAnimation once,
// by the frame's scaled game time (Clock::deltaTime) times each one's own speed or time scale.
// Their events and completion callbacks fire here, after the routines and before the late
// updates.
//
//   runtime.hooks.animate.push_back(engine::advanceAnimation);
//   // or: engine::installAnimation(runtime);
#include "engine/core/Runtime.h"

namespace engine {

class World;

// One frame of animation for every active and enabled animator and skeleton, in creation order.
// Those created during the stage (by an event handler) start moving in the next frame.
void advanceAnimation(World& world);
// Adds advanceAnimation to the runtime's animation stage.
void installAnimation(Runtime& runtime);

}  // namespace engine
