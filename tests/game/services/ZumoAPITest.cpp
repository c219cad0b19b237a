// Touch queries, hit tests under a screen point, and the shared waits.
#include <gtest/gtest.h>

#include <cmath>

#include "../GameWorld.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/services/CoroutineAPI.h"
#include "game/services/InputAPI.h"

namespace {

using engine::Vec2;
using game::InputType;
using game::ZumoAPI::CoroutineAPI;
using game::ZumoAPI::InputAPI;
using gametest::GameWorld;

// Walks one touch through its phases a frame at a time. A press or release takes effect in the
// next step(), so each query below reads the phase of the frame just run. Began and Ended each
// last one frame here: held, the touch turns Stationary, and the step after Ended reports None
// again.
TEST(InputAPITouches, ATouchGoesFromBeganToStationaryToEndedAndIsNoneWhenAbsent) {
  GameWorld g;
  g.step();
  EXPECT_EQ(InputAPI::GetCurrentInputType(0), InputType::None);
  // The cast pins the number too: None is -1, one below Began at 0, so it cannot be mistaken for a
  // phase.
  EXPECT_EQ(static_cast<int>(InputAPI::GetCurrentInputType(0)), -1);
  EXPECT_FALSE(InputAPI::CheckInputBegin(0));
  EXPECT_FALSE(InputAPI::CheckInputCancel(0));

  g.input.press({100, 200});
  g.step();
  EXPECT_EQ(InputAPI::GetCurrentInputType(0), InputType::Began);
  EXPECT_TRUE(InputAPI::CheckInputBegin(0));
  EXPECT_EQ(InputAPI::GetInputPos(0), (Vec2{100, 200}));

  g.step();  // held (the engine reports no movement of a held touch, so never Moved)
  EXPECT_EQ(InputAPI::GetCurrentInputType(0), InputType::Stationary);
  EXPECT_FALSE(InputAPI::CheckInputBegin(0));

  g.input.release();
  g.step();
  EXPECT_EQ(InputAPI::GetCurrentInputType(0), InputType::Ended);
  EXPECT_TRUE(InputAPI::CheckInputCancel(0));
  g.step();
  EXPECT_EQ(InputAPI::GetCurrentInputType(0), InputType::None);
}

// Both presses come before one step, so both touches begin in the same frame. With two touches
// down, number 2 is past the end and -1 before the start, and both give None. GetInputPos(1) still
// returns {10, 20}, the place of touch 0.
TEST(InputAPITouches, TouchNumbersCountTheTouchesDownAndThePositionIsAlwaysTheFirstTouchs) {
  GameWorld g;
  g.input.press({10, 20}, 0);
  g.input.press({300, 400}, 1);
  g.step();
  EXPECT_EQ(InputAPI::GetCurrentInputType(1), InputType::Began);
  EXPECT_EQ(InputAPI::GetCurrentInputType(2), InputType::None);
  EXPECT_EQ(InputAPI::GetCurrentInputType(-1), InputType::None);
  EXPECT_EQ(InputAPI::GetInputPos(1), (Vec2{10, 20}));

  // No step follows: the query itself heeds the flag, so the second touch disappears at once
  // although it was not released.
  g.input.multiTouchEnabled = false;  // as the game runs: the primary touch only
  EXPECT_EQ(InputAPI::GetCurrentInputType(1), InputType::None);
}

// Pins the numeric value of every phase, so that reordering the enum or adding a value in the
// middle shows up here.
TEST(InputAPITouches, PhaseNumbersFollowTheEnginesTouchPhases) {
  const std::pair<InputType, int> phases[] = {{InputType::None, -1},      {InputType::Began, 0}, {InputType::Moved, 1},
                                              {InputType::Stationary, 2}, {InputType::Ended, 3}, {InputType::Canceled, 4}};
  for (auto [type, number] : phases) EXPECT_EQ(static_cast<int>(type), number);
}

// A main camera at the origin (the design screen: 100 px to a unit, y down on screen) and
// two overlapping boxes; "Bin" carries a camera component as the component searched for.
struct HitWorld {
  // Must stay the first member: members are initialised in declaration order, and the objects
  // below are created through g.world.
  GameWorld g;
  engine::GameObject* cameraObject = g.world.createObject("Main Camera");
  engine::GameObject* counter = g.world.createObject("Counter");
  engine::GameObject* bin = g.world.createObject("Bin");
  HitWorld() {
    cameraObject->addComponent<engine::Camera>()->isMain = true;
    // The box reaches 2 units (200 px) from its centre and Bin's reaches 1 unit (100 px). A point
    // 150 px to the right of the centre is therefore over Counter alone.
    counter->addComponent<engine::BoxCollider2D>()->size = {4, 4};
    bin->addComponent<engine::BoxCollider2D>()->size = {2, 2};
    bin->addComponent<engine::Camera>();
  }
  // The middle of the 1280 × 1920 design screen, which the main camera maps to the world's origin.
  Vec2 screenCentre() const { return {640, 960}; }
};

TEST(InputAPIHits, TheFirstColliderUnderTheScreenPointOrTheEmptyHit) {
  HitWorld w;
  // Both boxes lie under this point; the plain search answers with Counter.
  const auto hit = InputAPI::SearchHitWithVec2(w.screenCentre());
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), w.counter);
  EXPECT_EQ(hit.point, (Vec2{0, 0}));

  const auto onlyCounter = InputAPI::SearchHitWithVec2({640 + 150, 960});  // 1.5 units right
  ASSERT_TRUE(onlyCounter);
  EXPECT_EQ(&onlyCounter.collider->gameObject(), w.counter);

  // About 6.3 units left of the centre and 9.5 above it, outside both boxes. The empty hit's point
  // is {0, 0}, as is that of the real hit at the centre, so test the hit itself and not its point.
  const auto none = InputAPI::SearchHitWithVec2({10, 10});
  EXPECT_FALSE(none);
  EXPECT_EQ(none.distance, 0.0f);
  EXPECT_EQ(none.point, (Vec2{0, 0}));
}

// The filters decide which colliders count. No tag is set on either box, so "Untagged" finds
// Counter as the plain search does, while "Player" finds nothing.
TEST(InputAPIHits, FilteringByTagAndByComponentAndLayer) {
  HitWorld w;
  EXPECT_EQ(&InputAPI::SearchHitWithVec2(w.screenCentre(), "Untagged").collider->gameObject(), w.counter);
  EXPECT_FALSE(InputAPI::SearchHitWithVec2(w.screenCentre(), "Player"));

  for (const char* layer : {"", "Default"}) {
    // Counter is the plain search's answer here but has no Camera, so the search must go on past
    // it to Bin instead of giving up at the first collider.
    const auto hit = InputAPI::SearchHitWithVec2_IncludingComponent<engine::Camera>(w.screenCentre(), layer);
    ASSERT_TRUE(hit) << layer;
    EXPECT_EQ(&hit.collider->gameObject(), w.bin);
  }
  EXPECT_FALSE(InputAPI::SearchHitWithVec2_IncludingComponent<engine::Camera>(w.screenCentre(), "UI"));
  // Only Counter lies under this point, and a collider without the wanted component gives the
  // empty hit.
  EXPECT_FALSE(InputAPI::SearchHitWithVec2_IncludingComponent<engine::Camera>({640 + 150, 960}, ""));
}

TEST(CoroutineAPIWaits, OneSharedWaitPerDurationComparedExactly) {
  // Kept as a reference while later calls add more waits, and read again below, so waits already
  // handed out must stay where they are when the store grows.
  const engine::WaitForSeconds& one = CoroutineAPI::WaitForSeconds(1.0f);
  EXPECT_EQ(&CoroutineAPI::WaitForSeconds(1.0f), &one);
  EXPECT_NE(&CoroutineAPI::WaitForSeconds(1.5f), &one);
  EXPECT_EQ(one.seconds, 1.0f);
  // The next float above 1 differs by about 0.0000001 and still gets a wait of its own: durations
  // are matched without tolerance.
  EXPECT_NE(&CoroutineAPI::WaitForSeconds(std::nextafter(1.0f, 2.0f)), &one);

  // Counted as a difference because the waits made above are already in the store. Each NaN call
  // adds a new entry, hence two more.
  const size_t before = CoroutineAPI::intervalCount();
  const float nan = std::nanf("");
  EXPECT_NE(&CoroutineAPI::WaitForSeconds(nan), &CoroutineAPI::WaitForSeconds(nan));  // NaN never matches
  EXPECT_EQ(CoroutineAPI::intervalCount(), before + 2);

  // Zero and minus zero compare equal but differ in their sign bit. Equal keys need equal hashes,
  // or a hashed lookup could miss an entry, so the hash cannot simply be that of the raw bits.
  EXPECT_TRUE(CoroutineAPI::FloatComparer::Equals(0.0f, -0.0f));
  EXPECT_EQ(CoroutineAPI::FloatComparer::GetHashCode(0.0f), CoroutineAPI::FloatComparer::GetHashCode(-0.0f));
  EXPECT_FALSE(CoroutineAPI::FloatComparer::Equals(nan, nan));
}

// Waits on shared objects, again and again, as a wobbling object does.
class Wobbler : public engine::Component {
 public:
  int wobbles = 0;
  int endsOfFrame = 0;
  void start() override { startRoutine(run()); }

 private:
  // Runs until its component or world goes away. Each pass awaits both shared objects once, and
  // the two counters show which wait was the last to finish.
  engine::Routine run() {
    for (;;) {
      co_await CoroutineAPI::WaitForSeconds(0.25f);
      ++wobbles;
      co_await CoroutineAPI::WaitForEndOfFrame;
      ++endsOfFrame;
    }
  }
};

TEST(CoroutineAPIWaits, RoutinesWaitOnTheSharedObjectsInGameTime) {
  GameWorld g;
  Wobbler* wobbler = g.world.createObject("Candy")->addComponent<Wobbler>();
  g.run(1.0);
  // Four waits of 0.25 s fit into one second at most. A wait ends on a frame, at or after its due
  // time, so small delays add up and the fourth may fall outside.
  EXPECT_GE(wobbler->wobbles, 3);
  EXPECT_LE(wobbler->wobbles, 4);
  // The end of the frame comes in the same frame as the wobble, so after whole frames the counters
  // agree.
  EXPECT_EQ(wobbler->endsOfFrame, wobbler->wobbles);

  const int before = wobbler->wobbles;
  // Frames go on but game time stands still, so the 0.25 s wait under way does not run out.
  g.world.clock().timeScale = 0;
  g.run(1.0);
  EXPECT_EQ(wobbler->wobbles, before);
}

}  // namespace
