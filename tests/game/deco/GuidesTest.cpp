// The touch positions of the decoration stages: their guide effects and the pulse of the guide
// cycle, touches on them, the animation layer their names choose, and the effect variants.
#include "DecoStand.h"

namespace {

using namespace decotest;

// Drives whole decoration stages built by DecoStand and checks how their touch positions guide the
// player and answer a touch. A test describes a stage with a Shape, starts it and steps the world;
// the guide cycle then starts the effects of the untouched positions, and a touch ends one, lowers
// the controller's curGuideCount and plays the position's animation. Events recorders are made
// just before the action of interest, so they hold what that action caused, with animations
// written as object:state@layer. The last test leaves the stages out and runs the effect template
// on its own.
Vec2 at(const GameObject* g) { return g->transform.position().xy(); }

// Steps frame by frame until `done` holds (at most `limit` seconds); the seconds it took.
template <class Fn>
double until(DecoStand& s, Fn done, double limit = 20) {
  // The wait is measured on the world's clock, so a condition that never holds ends at the limit
  // and shows up only as a result of about 20.
  const double begin = s.world.clock().time();
  while (!done() && s.world.clock().time() - begin < limit) s.step();
  return s.world.clock().time() - begin;
}

TEST(Guides, TheFirstGuideShowsOnTheFirstFrameAndLaterPulsesComeMoreThanThreeSecondsAfterTheLast) {
  DecoStand s;
  Events events{s.log};
  s.start(Shape{.base = 2, .deco = {1}});
  // Starting the stage creates no effect yet; the first frame's update does.
  EXPECT_EQ(s.liveEffects(), 0);
  s.step();
  GuidePosScript* first = s.pos("BasePos1");
  GuidePosScript* second = s.pos("BasePos2");
  ASSERT_TRUE(first->bGuiding && second->bGuiding);
  EXPECT_TRUE(s.deco->bGuideIng);
  EXPECT_EQ(s.liveEffects(), 2);
  GameObject* effect = first->guideObject.get();
  ASSERT_NE(effect, nullptr);
  // A scene-level object over its position, showing its first variant.
  EXPECT_EQ(effect->parent(), nullptr);
  EXPECT_NEAR(at(effect).x, DecoStand::placeOf(1).x, 1e-4);
  EXPECT_NEAR(at(effect).y, DecoStand::placeOf(1).y, 1e-4);
  EXPECT_TRUE(effect->findChild("Effect1")->activeSelf());
  EXPECT_EQ(count(events.anims(), "GuideEffect:effect1@0"), 2);

  // Kind 0: hidden after EndTime (2 s), kept for the next pulse.
  const double shown = until(s, [&] { return !second->bGuiding; });
  EXPECT_NEAR(shown, 2.0, 0.05);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FALSE(effect->destroyRequested());
  const double idle = until(s, [&] { return second->bGuiding; });
  // Idle time runs from the hiding to the next showing, so with 2 s of showing before it the
  // pulses come about 5 s apart.
  EXPECT_GT(idle, 3.0);
  EXPECT_LT(idle, 3.1);
  EXPECT_EQ(first->guideObject.get(), effect);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(s.liveEffects(), 2);
}

TEST(Guides, AnEffectWithoutEndTimeStaysUntilItsPositionIsTouched) {
  DecoStand s;
  s.start(Shape{.base = 2, .deco = {1}, .endTime = -1});
  s.run(10);
  GuidePosScript* first = s.pos("BasePos1");
  EXPECT_TRUE(first->bGuiding);
  // With an EndTime of -1 the timer never counts: StartTime is still 0 after 10 s, so nothing but
  // a touch ends the guide.
  EXPECT_EQ(first->StartTime, 0.0f);
  EXPECT_EQ(s.liveEffects(), 2);
  s.touch("BasePos1");
  EXPECT_EQ(s.liveEffects(), 1);
  EXPECT_FALSE(first->bGuiding);
  EXPECT_FALSE(first->guideObject);
  EXPECT_TRUE(first->GuideTouchClick);
  EXPECT_FALSE(s.object("BasePos1")->findChild("Marker")->activeSelf());
  EXPECT_EQ(s.deco->curGuideCount, 1);
  EXPECT_EQ(s.deco->decoSubState, Sub::GUIDE);
}

TEST(Guides, ATouchedPositionNeverShowsAGuideAgain) {
  DecoStand s;
  s.start(Shape{.base = 2, .deco = {1}});
  s.deco->DelayTime = 0;  // the first pulse comes in 3 s
  s.run(1);
  s.touch("BasePos1");  // before its guide ever appeared
  GuidePosScript* touched = s.pos("BasePos1");
  // Waiting for the other position to show and hide three times proves that the cycle goes on, so
  // the touched one is really passed over and not just waiting for its turn.
  for (int pulse = 0; pulse < 3; ++pulse) {
    until(s, [&] { return s.pos("BasePos2")->bGuiding; });
    EXPECT_FALSE(touched->bGuiding);
    EXPECT_FALSE(touched->guideObject);
    EXPECT_EQ(s.liveEffects(), 1);
    until(s, [&] { return !s.pos("BasePos2")->bGuiding; });
  }
  // A direct call is refused too, so the position itself keeps the rule and does not rely on the
  // cycle to skip it.
  touched->startGuide();
  EXPECT_FALSE(touched->bGuiding);
}

TEST(Guides, AClosedPositionIgnoresTouchesAndItsTimerStands) {
  DecoStand s;
  s.start(Shape{.base = 2, .deco = {1}});
  s.step();
  // Index 0 of the Base set is BasePos1, closed here while its guide is showing.
  DecoScript::setGuidePosTouch(s.object("Base"), 0, false);
  GuidePosScript* closed = s.pos("BasePos1");
  const float shownFor = closed->StartTime;
  s.touch("BasePos1");
  // Three seconds are more than the 2 s EndTime, so a timer that still ran would have hidden the
  // guide by now.
  s.run(3);
  EXPECT_FALSE(closed->GuideTouchClick);
  EXPECT_EQ(s.deco->curGuideCount, 2);
  EXPECT_TRUE(closed->bGuiding);
  EXPECT_EQ(closed->StartTime, shownFor);
  EXPECT_TRUE(s.object("BasePos1")->findChild("Marker")->activeSelf());
}

TEST(Guides, OnlyATouchOnThePositionObjectItselfCounts) {
  DecoStand s;
  s.start(Shape{.deco = {1}});
  GameObject* position = s.object("BasePos1");
  // An object of the same name elsewhere, and a collider on a child of the position.
  GameObject* namesake = s.world.createObject("BasePos1");
  namesake->transform.localPosition = {0, -4, 0};
  namesake->addComponent<engine::BoxCollider2D>();
  GameObject* child = s.world.createObject("Handle", position);
  child->transform.localPosition = {0, -2, 0};
  child->addComponent<engine::BoxCollider2D>();

  // Both taps hit a collider, so only the check for the very object of the position keeps the
  // count at 1; a comparison by name would accept the first tap.
  s.tapWorld({0, -4});
  s.tapWorld(at(child));
  EXPECT_EQ(s.deco->curGuideCount, 1);
  EXPECT_FALSE(s.pos("BasePos1")->GuideTouchClick);
  s.touch("BasePos1");
  EXPECT_EQ(s.deco->curGuideCount, 0);
  // With the last waiting position touched, the count reaches 0 and the stage leaves GUIDE for
  // RUN.
  EXPECT_EQ(s.deco->decoSubState, Sub::RUN);
}

// Touch areas of close positions overlap: a touch inside both goes to the one whose middle is
// nearer, and only to it.
TEST(Guides, ATouchWhereTwoOpenPositionsOverlapGoesToTheNearer) {
  DecoStand s;
  s.start(Shape{.base = 2, .deco = {1}});
  for (const char* name : {"BasePos1", "BasePos2"})
    s.object(name)->getComponent<engine::BoxCollider2D>()->size = {3, 3};  // 1.5 apart: they overlap
  const Vec2 first = s.object("BasePos1")->transform.position().xy();
  const Vec2 second = s.object("BasePos2")->transform.position().xy();
  // Each area reaches 1.5 to either side of its middle, so a tap 0.6 from the first is 0.9 from
  // the second and lies in both.
  s.tapWorld({first.x + 0.6f, first.y});  // inside both, nearer the first
  EXPECT_TRUE(s.pos("BasePos1")->GuideTouchClick);
  EXPECT_FALSE(s.pos("BasePos2")->GuideTouchClick);
  EXPECT_EQ(s.deco->curGuideCount, 1);
  s.tapWorld({second.x - 0.6f, second.y});  // inside both, nearer the second
  EXPECT_TRUE(s.pos("BasePos2")->GuideTouchClick);
  EXPECT_EQ(s.deco->curGuideCount, 0);
}

TEST(Guides, APositionsAnimationPlaysOnTheLayerOfItsLastDigit) {
  struct Row {
    std::string name;
    std::string anim;  // "" when no state plays
  };
  const std::vector<Row> rows = {
      {"Cherry1", "Candy:Cherry1@0"}, {"Cherry2", "Candy:Cherry2@1"}, {"Cherry3", "Candy:Cherry3@2"},
      {"Berry2", "Candy:Berry2@1"},  // the same digit, the same layer
      {"Cherry0", "Candy:Cherry0@0"},  // 0: the first layer that has the state
      {"CherryA", ""},
  };
  Shape shape{.base = static_cast<int>(rows.size()), .deco = {1}};
  for (const Row& row : rows) shape.names.push_back(row.name);
  DecoStand s;
  s.start(shape);
  s.step();  // the guides show
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new recorder for each row leaves out the animations of the guides and of the rows before
    // it.
    Events events{s.log};
    s.touch(row.name);
    EXPECT_EQ(events.anims(), row.anim.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.anim});
  }
  int layer = 0;
  // The result says whether the name ends in a digit, and the layer is that digit less one:
  // Sprinkle7 gives 6. An empty name has no digit and is refused.
  EXPECT_TRUE(GuidePosScript::layerOf("Sprinkle7", layer));
  EXPECT_EQ(layer, 6);
  EXPECT_FALSE(GuidePosScript::layerOf("", layer));
}

TEST(Guides, ALoopingEffectStartedAgainReplacesItsOldEffect) {
  DecoStand s;
  s.start(Shape{.base = 2, .deco = {1}, .guideKind = 1});
  s.step();
  ASSERT_EQ(s.liveEffects(), 2);
  GuidePosScript* first = s.pos("BasePos1");
  // A handle turns false once its object is destroyed, so it can still be asked after the
  // replacement, where a raw pointer would dangle.
  const engine::Handle<GameObject> old = first->guideObject;
  auto* skeleton = old->findChild("effectend")->getComponent<engine::SkeletonAnimation>();
  EXPECT_TRUE(old->findChild("Effect3")->activeSelf());
  EXPECT_EQ(skeleton->currentAnimation(0), "animation");
  // The last position is touched: the cycle sees no guide showing and pulses again and again,
  // starting the untouched looping position each time.
  s.touch("BasePos2");
  for (int pulse = 0; pulse < 3; ++pulse) {
    // Longer than the 3 s between pulses, so each round holds a fresh start of the looping
    // position.
    s.run(3.5);
    EXPECT_EQ(s.liveEffects(), 1);
    EXPECT_TRUE(first->bGuiding);
    ASSERT_TRUE(first->guideObject);
  }
  EXPECT_FALSE(old);
  // Two starts within one frame must each drop the effect before them; a single one is left after
  // the step.
  first->startGuide();
  first->startGuide();
  s.step();
  EXPECT_EQ(s.liveEffects(), 1);
  // So touching it leaves no effect behind.
  s.touch("BasePos1");
  EXPECT_EQ(s.liveEffects(), 0);
}

TEST(Guides, APositionsEffectGoesWithThePosition) {
  DecoStand s;
  s.start(Shape{.base = 1, .deco = {1}, .guideKind = 1});
  s.step();
  ASSERT_EQ(s.liveEffects(), 1);
  // The effect is a scene-level object and no child of the candy, so it disappears only because
  // the position takes it along when it goes.
  s.world.destroy(s.candy);
  s.step();
  EXPECT_EQ(s.liveEffects(), 0);
}

TEST(Guides, AnEffectWithoutItsBehaviourIsNotRemovedByStopGuide) {
  DecoStand s;
  s.start(Shape{.deco = {1}});
  GuidePosScript* p = s.pos("BasePos1");
  GameObject* plain = s.world.createObject("PlainEffect");
  // PlainEffect has no GuideEffectScript. Without that behaviour stopGuide changes nothing: the
  // flag, the reference and the object all stay.
  p->guideObject = plain;
  p->bGuiding = true;
  p->stopGuide();
  EXPECT_TRUE(p->bGuiding);
  EXPECT_EQ(p->guideObject.get(), plain);
  EXPECT_FALSE(plain->destroyRequested());
}

TEST(Guides, APositionWithoutADecorationControllerOnlyHidesItself) {
  DecoStand s;
  s.start(Shape{.deco = {1}});
  // DecoObject is where the position looks for its controller. Without one the touch is still
  // noted and the marker hidden, but the count stays and neither an animation nor a sound starts.
  s.pos("BasePos1")->DecoObject = s.world.createObject("NoController");
  s.step();  // the guides show
  Events events{s.log};
  s.touch("BasePos1");
  EXPECT_TRUE(s.pos("BasePos1")->GuideTouchClick);
  EXPECT_FALSE(s.object("BasePos1")->findChild("Marker")->activeSelf());
  EXPECT_EQ(s.deco->curGuideCount, 1);
  EXPECT_TRUE(events.anims().empty());
  EXPECT_TRUE(events.played().empty());
}

TEST(Guides, WithoutADayTheFinishTouchStillPlaysFinish) {
  DecoStand s;
  s.world.destroy(&s.mg->gameObject());
  // The step lets the destruction take effect before the stage starts, so the stage finds no day.
  s.step();
  s.start(Shape{});
  s.step();  // the guides show
  Events events{s.log};
  s.touch("FinishPos1");
  EXPECT_EQ(events.anims(), std::vector<std::string>{"Candy:Finish@0"});
  EXPECT_TRUE(events.played().empty());
  s.run(1.5);
  EXPECT_EQ(s.holder->childCount(), 1u);
}

TEST(Guides, TheGuideSetStartsAndStopsOnlyPositionsWhoseAnimationGoesOn) {
  DecoStand s;
  s.start(Shape{.base = 2, .deco = {1}, .endTime = -1});
  // Holding the pulse back keeps the cycle from showing guides before the set's own startGuide is
  // called below.
  s.deco->DelayTime = 0;
  auto* guide = DecoScript::getGuideScript(s.object("Base"));
  ASSERT_EQ(guide->bGuideExe, (std::vector<bool>{false, false}));
  // guideEnd counts positions from 1, so 1 sets bGuideExe[0], while 0 and 3 lie outside the two
  // positions and are ignored.
  guide->guideEnd(1);
  guide->guideEnd(0);
  guide->guideEnd(3);
  EXPECT_EQ(guide->bGuideExe, (std::vector<bool>{true, false}));
  // The position whose flag is set is skipped, so one effect appears and not two.
  guide->startGuide();
  EXPECT_FALSE(s.pos("BasePos1")->bGuiding);
  EXPECT_TRUE(s.pos("BasePos2")->bGuiding);
  EXPECT_EQ(s.liveEffects(), 1);
  guide->stopGuide();
  s.step();
  EXPECT_EQ(s.liveEffects(), 0);
  EXPECT_EQ(s.deco->getState(), State::BASE);
  // Now both flags are set, and the stage moves on from BASE to DECO.
  guide->guideEnd(2);
  EXPECT_EQ(s.deco->getState(), State::DECO);
}

TEST(GuideEffects, EachKindAndNumberShowsItsVariant) {
  struct Row {
    int kind, num;
    std::string child;     // made active ("" none)
    std::string state;     // keyframe state started ("" none)
    std::string skeleton;  // skeletal animation set on "effectend" ("" none)
  };
  // Only 0/0, 0/1 and 1/0 have a variant. Any other pair listed leaves all three children inactive
  // and starts nothing, yet the effect can still be destroyed.
  const std::vector<Row> rows = {
      {0, 0, "Effect1", "effect1", ""}, {0, 1, "Effect2", "effect2", ""}, {1, 0, "Effect3", "", "animation"},
      {0, 2, "", "", ""},               {1, 1, "", "", ""},               {2, 0, "", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.kind) + "/" + std::to_string(row.num));
    DecoStand s;
    GameObject* effect = engine::instantiate(s.library->loadTemplate("deco/GuideEffect"), nullptr);
    ASSERT_NE(effect, nullptr);
    auto* script = effect->getComponent<game::GuideEffectScript>();
    Events events{s.log};
    script->StartEffect(row.kind, row.num);
    for (const char* child : {"Effect1", "Effect2", "Effect3"})
      EXPECT_EQ(effect->findChild(child)->activeSelf(), row.child == child) << child;
    EXPECT_EQ(events.anims(), row.state.empty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{"GuideEffect:" + row.state + "@0"});
    auto* skeleton = effect->findChild("effectend")->getComponent<engine::SkeletonAnimation>();
    EXPECT_EQ(skeleton->currentAnimation(0), row.skeleton);
    // The script keeps a reference to the skeleton only for the variant that plays one.
    EXPECT_EQ(script->skeletonGraphic.get() != nullptr, !row.skeleton.empty());
    if (!row.skeleton.empty()) {
      s.run(2.5);  // looping
      EXPECT_EQ(skeleton->currentAnimation(0), "animation");
      EXPECT_GT(skeleton->trackTime(0), 2.0f);
    }
    script->DestroyEffect();
    EXPECT_TRUE(effect->destroyRequested());
  }
}

}  // namespace
