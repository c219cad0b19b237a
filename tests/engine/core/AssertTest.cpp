// A broken promise at an engine entry point stops a Debug build at once, naming the promise; a
// Release build runs on as it did without the check.
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace {

using engine::GameObject;
using engine::World;

TEST(Assert, IsOnExactlyInBuildsWithoutNDEBUG) {
#ifdef NDEBUG
  EXPECT_EQ(SUGAR_ASSERTS_ON, 0);
  SUGAR_ASSERT(false, "never evaluated in Release");  // compiles to nothing
#else
  EXPECT_EQ(SUGAR_ASSERTS_ON, 1);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(SUGAR_ASSERT(1 + 1 == 3, "arithmetic holds"), "assertion failed: arithmetic holds \\(1 \\+ 1 == 3\\)");
#endif
}

TEST(Assert, DereferencingADestroyedObjectsHandleStops) {
  if (!SUGAR_ASSERTS_ON) GTEST_SKIP() << "assertions are off in this build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  World world;
  engine::Runtime runtime{world};
  GameObject* cup = world.createObject("Cup");
  engine::Handle<GameObject> handle(cup);
  EXPECT_EQ(&*handle, cup);
  world.destroy(cup);
  runtime.step(1.0 / 60.0);
  EXPECT_DEATH(static_cast<void>(*handle), "empty or stale handle");
  EXPECT_DEATH(static_cast<void>(*engine::Handle<GameObject>()), "empty or stale handle");
}

TEST(Assert, AFrameSteppedFromInsideAFrameStops) {
  if (!SUGAR_ASSERTS_ON) GTEST_SKIP() << "assertions are off in this build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  World world;
  engine::Runtime runtime{world};
  runtime.hooks.endOfFrame.push_back([&runtime](World&) { runtime.step(1.0 / 60.0); });
  EXPECT_DEATH(runtime.step(1.0 / 60.0), "called from inside a frame");
}

}  // namespace
