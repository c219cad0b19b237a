// The idle hints of the making phase: when they come, where they sit, how they end, and the
// hint effect itself.
#include "ShopStand.h"

namespace {

using namespace shoptest;

// A day past its set-up, waiting in STAY for `guide` with hints of `kind`.
void waitFor(Stand& s, const std::string& guide, int kind = 1) {
  // The order matters: the step runs the set-up, which pauses the day, so the pause can only be
  // lifted afterwards. The message needs four fields, and its trailing slash supplies an empty
  // last one; without it the text would be refused and no wait would begin.
  s.step();
  s.mg->isPause = false;
  s.mg->setAniAction("guide/" + std::to_string(kind) + "/" + guide + "/");
}

Vec2 at(GameObject* g) { return g->transform.position().xy(); }

// Sugar gets one hint per bin, five in all, while the two machine hints get one each. Slot i,
// places[i] and the hint's idx must agree, because a hint reports its end by that index.
TEST(ShopHints, AGuideMessageShowsItsHintOnTheNextFrameAtItsTarget) {
  struct Row {
    std::string guide;
    std::vector<Vec2> places;  // hint slot i at places[i]
    std::string state;         // keyframe state of a machine hint
  };
  const std::vector<Row> rows = {
      {"sugar", {Stand::binAt(0), Stand::binAt(1), Stand::binAt(2), Stand::binAt(3), Stand::binAt(4)}, ""},
      {"chopsticks", {{3, 3.85f}}, "effect2"},  // 3.85 above the tip at (3, 0)
      {"make", {{0, 0}}, "effect1"},           // the world origin
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.guide);
    Stand s;
    waitFor(s, row.guide);
    Events events{s.log};
    // The message only makes the hint due by filling the count; the hint object appears in the
    // next frame's update.
    EXPECT_TRUE(s.liveHints().empty());
    s.step();
    const auto hints = s.liveHints();
    ASSERT_EQ(hints.size(), row.places.size());
    for (size_t i = 0; i < hints.size(); ++i) {
      EXPECT_NEAR(at(hints[i]).x, row.places[i].x, 1e-4);
      EXPECT_NEAR(at(hints[i]).y, row.places[i].y, 1e-4);
      EXPECT_EQ(hints[i]->getComponent<game::TouchEffect>()->idx, static_cast<int>(i));
    }
    // Machine hints are keyframe animations started by state name. The sugar hint is skeletal and
    // plays "effect", so its row leaves the state empty.
    if (!row.state.empty()) {
      EXPECT_TRUE(contains(events.anims(), "MachineHint:" + row.state));
    } else {
      EXPECT_EQ(hints[0]->getComponent<engine::SkeletonAnimation>()->currentAnimation(0), "effect");
    }
    EXPECT_TRUE(s.mg->bGuideIng);
  }
}

// Each limit is checked just before and just after. Counted from the first hint, it is still there
// at 1.9 s and gone at 2.1 s; the next is absent at 5.0 s and present at 5.2 s, that is 2 s of
// showing plus 3 s of waiting.
TEST(ShopHints, AHintEndsAfterTwoSecondsAndTheNextComesThreeSecondsLater) {
  Stand s;
  waitFor(s, "sugar");
  s.step();
  ASSERT_EQ(s.liveHints().size(), 5u);
  // The sugar hint's skeletal animation lasts 3 s; its own timer ends it at 2 s.
  s.run(1.9);
  EXPECT_EQ(s.liveHints().size(), 5u);
  s.run(0.2);
  EXPECT_TRUE(s.liveHints().empty());
  EXPECT_FALSE(s.mg->bGuideIng);
  for (const auto& slot : s.mg->GuideEffects) EXPECT_FALSE(slot);
  s.run(2.9);
  EXPECT_TRUE(s.liveHints().empty());
  s.run(0.2);
  EXPECT_EQ(s.liveHints().size(), 5u);
}

TEST(ShopHints, NoHintComesWithKindZeroOutsideStayOrWhilePausedOrFrozen) {
  {
    Stand s;
    waitFor(s, "sugar", 0);
    // Ten seconds exceed a whole cycle of about five, so a hint that was merely late would still
    // be caught.
    s.run(10);
    EXPECT_TRUE(s.liveHints().empty());
    EXPECT_EQ(s.mg->gameState, State::STAY);
  }
  {
    Stand s;
    waitFor(s, "sugar");
    s.mg->isPause = true;
    s.run(10);
    EXPECT_TRUE(s.liveHints().empty());
  }
  {
    Stand s;
    waitFor(s, "sugar");
    // The guide message left the count full. Starting it from 0 lets the last check show that a
    // frozen clock does not advance it.
    s.mg->setAniEnd("shakeend");  // the count starts from 0
    s.world.clock().timeScale = 0;
    s.run(10);
    EXPECT_TRUE(s.liveHints().empty());
    EXPECT_EQ(s.mg->DelayTime, 0.0f);
  }
}

TEST(ShopHints, TheMakeHintWaitsWhileThePlayerSpinsAndStaysOffUntilTheCycleRestarts) {
  Stand s;
  waitFor(s, "make");
  s.mg->setAniEnd("shakeend");
  s.som->isMove = true;
  // Past the 3 s wait, so the hint falls due while the player is spinning.
  s.run(3.5);
  EXPECT_TRUE(s.liveHints().empty());
  EXPECT_TRUE(s.mg->bGuideIng);  // suspended
  s.som->isMove = false;
  // The suspended cycle still counts as a running hint, so stopping the spin alone brings nothing
  // back. A new guide message clears that flag and fills the count, and the hint comes one frame
  // later.
  s.run(5);
  EXPECT_TRUE(s.liveHints().empty());
  s.mg->setAniAction("guide/1/make/");
  s.step();
  EXPECT_EQ(s.liveHints().size(), 1u);
}

TEST(ShopHints, StopAllGuideEndsEveryHintShownAndEmptiesItsSlots) {
  Stand s;
  waitFor(s, "sugar");
  s.step();
  ASSERT_EQ(s.liveHints().size(), 5u);
  s.mg->stopAllGuide();
  EXPECT_TRUE(s.liveHints().empty());
  for (const auto& slot : s.mg->GuideEffects) EXPECT_FALSE(slot);
  EXPECT_FALSE(s.mg->bGuideIng);
  EXPECT_EQ(s.mg->DelayTime, 0.0f);
  s.mg->stopAllGuide();  // nothing left to end
}

TEST(ShopHints, ShakeendResetsTheCountAndEmptiesOnlyTheSlotItNames) {
  Stand s;
  waitFor(s, "sugar");
  s.step();
  s.mg->setAniEnd("shakeend/2");
  EXPECT_FALSE(s.mg->bGuideIng);
  EXPECT_EQ(s.mg->DelayTime, 0.0f);
  // Only slot 2 is emptied; the other four keep their hints although the shared flag and count are
  // already reset.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<bool>(s.mg->GuideEffects[static_cast<size_t>(i)]), i != 2) << i;
  s.mg->setAniEnd("shakeend");
  s.mg->setAniEnd("shakeend/9");  // no such slot
  s.mg->setAniEnd("other/1");
  // Slot 1 is the one the unknown "other/1" names, so it being filled shows that the message was
  // ignored.
  EXPECT_TRUE(s.mg->GuideEffects[1]);
}

TEST(TouchEffect, AKeyframeHintPlaysItsStateAndEndsAfterItsLifetime) {
  Stand s;
  s.step();
  GameObject* hint = engine::instantiate(s.mg->guidePrefabs[2], nullptr, Vec3{});
  auto* effect = hint->getComponent<game::TouchEffect>();
  Events events{s.log};
  effect->startGuide(0, "effect2", 3);
  EXPECT_TRUE(contains(events.anims(), "MachineHint:effect2"));
  EXPECT_EQ(effect->idx, 3);
  // The hint was made without the controller, so it is put into its slot by hand; otherwise there
  // would be nothing for its report to empty.
  s.mg->GuideEffects[3] = hint;
  s.run(1.9);
  EXPECT_FALSE(hint->destroyRequested());
  s.run(0.2);
  EXPECT_FALSE(s.mg->GuideEffects[3]);  // reported as "shakeend/3"
}

TEST(TouchEffect, ASkeletalHintEndsWhenItsAnimationCompletesIfThatComesFirst) {
  Stand s;
  s.step();
  GameObject* hint = engine::instantiate(s.mg->guidePrefabs[0], nullptr, Vec3{});
  auto* effect = hint->getComponent<game::TouchEffect>();
  // Raised far above the animation's 3 s, so that only the animation's completion can end the hint
  // at that time.
  effect->maxDelayTime = 10;
  effect->startGuide(1, "", 4);
  // A handle turns false once its object is gone, whereas the raw pointer would dangle.
  engine::Handle<GameObject> kept(hint);
  s.mg->bGuideIng = true;
  s.run(2.9);
  EXPECT_TRUE(kept);
  s.run(0.2);
  EXPECT_FALSE(kept);
  EXPECT_FALSE(s.mg->bGuideIng);
}

TEST(TouchEffect, WithoutTheDayAnEndingHintStillRemovesItself) {
  ShopWorld w;
  GameObject* hint = w.world.createObject("Hint");
  auto* effect = hint->addComponent<game::TouchEffect>();
  effect->startGuide(0, "effect1", 0);  // no keyframe animation: only the timer
  engine::Handle<GameObject> kept(hint);
  w.run(2.1);
  EXPECT_FALSE(kept);
}

TEST(TouchEffect, AnotherKindStartsNothingButTheTimerStillRuns) {
  ShopWorld w;
  GameObject* hint = w.world.createObject("Hint");
  auto* effect = hint->addComponent<game::TouchEffect>();
  // The kind is unknown, so startGuide leaves this value alone. The timer goes on from 1.5 s, and
  // 0.6 s more gives 2.1 s, past the 2 s lifetime.
  effect->DelayTime = 1.5f;
  effect->startGuide(7, "effect1", 2);
  EXPECT_EQ(effect->idx, 2);
  EXPECT_EQ(effect->DelayTime, 1.5f);
  engine::Handle<GameObject> kept(hint);
  w.run(0.6);
  EXPECT_FALSE(kept);
}

}  // namespace
