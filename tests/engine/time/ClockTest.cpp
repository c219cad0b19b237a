// The game clock: game time follows the time scale, unscaled time does not, and fixed steps
// follow game time with a cap for a stalled frame.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"

namespace {

using engine::Clock;

// Two equal frames are run, so the deltas must describe one frame while the totals add up both. At
// scale 0.5 a 0.1 s frame gives a delta of 0.05 and a time of 0.1. A negative scale counts as
// zero, so game time does not run backwards.
TEST(Clock, GameTimeFollowsTheTimeScaleWhileUnscaledTimeFollowsTheFrame) {
  struct Case {
    float scale;
    double frame;
    float delta;
  };
  const Case cases[] = {
      {1.0f, 0.5, 0.5f}, {2.0f, 0.25, 0.5f}, {0.5f, 0.1, 0.05f}, {0.0f, 0.5, 0.0f}, {-1.0f, 0.5, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale));
    Clock clock;
    clock.timeScale = c.scale;
    clock.beginFrame(c.frame);
    clock.beginFrame(c.frame);
    EXPECT_FLOAT_EQ(clock.deltaTime(), c.delta);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), static_cast<float>(c.frame));
    EXPECT_NEAR(clock.time(), 2.0 * c.delta, 1e-6);
    EXPECT_NEAR(clock.unscaledTime(), 2.0 * c.frame, 1e-12);
    EXPECT_EQ(clock.frameCount(), 2u);
  }
}

// The scale is read in beginFrame, so a change between frames leaves the current delta alone. Game
// time goes to 1.0, stands still for two frames and ends at 1.5.
TEST(Clock, TheTimeScaleTakesEffectFromTheNextFrame) {
  Clock clock;
  clock.beginFrame(1.0);
  clock.timeScale = 0.0f;
  EXPECT_FLOAT_EQ(clock.deltaTime(), 1.0f);
  clock.beginFrame(1.0);
  clock.beginFrame(1.0);
  EXPECT_DOUBLE_EQ(clock.time(), 1.0);
  EXPECT_DOUBLE_EQ(clock.unscaledTime(), 3.0);
  clock.timeScale = 1.0f;
  clock.beginFrame(0.5);
  EXPECT_DOUBLE_EQ(clock.time(), 1.5);
}

// Steps are counted over the whole run because a frame need not hold a whole number of them: a
// 1/30 s frame is worth about 1.67 steps, so the remainder must carry over to reach 50.
TEST(Clock, FixedStepsFollowGameTimeAcrossFramesOfAnyLength) {
  struct Case {
    float scale;
    double frame;
    int frames;
    int steps;
  };
  const Case cases[] = {
      {1.0f, 1.0 / 60.0, 60, 50},   // one second at 50 steps a second
      {1.0f, 1.0 / 30.0, 30, 50},
      {1.0f, 1.0 / 144.0, 144, 50},
      {0.5f, 1.0 / 60.0, 60, 25},
      {2.0f, 1.0 / 60.0, 60, 100},
      {0.0f, 1.0 / 60.0, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + ", " + std::to_string(c.frames) + " frames");
    Clock clock;
    clock.fixedDeltaTime = 0.02f;
    clock.timeScale = c.scale;
    int steps = 0;
    for (int i = 0; i < c.frames; ++i) {
      clock.beginFrame(c.frame);
      steps += clock.takeFixedSteps();
    }
    EXPECT_EQ(steps, c.steps);
  }
}

TEST(Clock, AVeryLongFrameRunsAtMostTheCapOfFixedStepsAndDropsTheRest) {
  Clock clock;
  clock.fixedDeltaTime = 0.02f;
  clock.maxFixedStepsPerFrame = 8;
  clock.beginFrame(1.0);  // fifty steps are due
  EXPECT_EQ(clock.takeFixedSteps(), 8);
  EXPECT_EQ(clock.takeFixedSteps(), 0);  // taken once

  // The dropped backlog does not come back in the frames after the stall.
  clock.beginFrame(0.01);
  // Had the other 42 steps been kept, this call would return some of them. Only half a step is due
  // here, and the next frame brings the sum to 0.0201, just past one step.
  EXPECT_EQ(clock.takeFixedSteps(), 0);
  clock.beginFrame(0.0101);
  EXPECT_EQ(clock.takeFixedSteps(), 1);
  clock.beginFrame(0.02);
  EXPECT_EQ(clock.takeFixedSteps(), 1);
}

TEST(Clock, TheRuntimeRunsOneFixedUpdatePerDueStep) {
  class Counter : public engine::Component {
   public:
    int fixed = 0;
    void fixedUpdate() override { ++fixed; }
  };
  engine::World world;
  engine::Runtime runtime(world);
  world.clock().fixedDeltaTime = 0.02f;
  Counter* counter = world.createObject("Counter")->addComponent<Counter>();
  for (int i = 0; i < 60; ++i) runtime.step(1.0 / 60.0);
  EXPECT_EQ(counter->fixed, 50);
  // A 5 s frame is worth 250 steps, so the cap decides the count, yet unscaled time still takes in
  // all 5 s.
  runtime.step(5.0);
  EXPECT_EQ(counter->fixed, 50 + world.clock().maxFixedStepsPerFrame);
  EXPECT_DOUBLE_EQ(world.clock().unscaledTime(), 6.0);
}

}  // namespace
