// Spinning the candy: the drag across the middle of the screen that grows it in eleven steps,
// the rocking chopsticks, the end of the spin; the machine's loop and the touchable objects.
#include "../shop/ShopStand.h"
#include "game/core/PlayerOptions.h"

namespace {

using namespace shoptest;
using game::BSomScript;

// Screen pixels: the design screen is 1280 wide, so the spin band is 290 < x < 990.
constexpr float kLeft = 290, kRight = 990, kY = 900;

// A day waiting for the spin: the chopsticks have been touched and have moved in.
struct Spinning : Stand {
  Spinning() {
    arrive();
    chooseSugar(0, 1);
    mg->setAniAction("guide/1/chopsticks/");
    mg->touchChopsticks();
    som->setAniActrion("guide/1/make/");
    step();
  }
  void press(float x, float y = kY) {
    input.press({x, y});
    step();
  }
  void moveTo(float x, float y = kY) {
    input.move({x, y});
    step();
  }
  void release() {
    input.release();
    step();
  }
  // Drags right and left inside the band in strokes of `stroke` pixels, `strokes` times.
  void sweep(int strokes, float stroke = 600) {
    float x = input.pointerPosition().x;
    for (int i = 0; i < strokes; ++i) {
      x += (i % 2 == 0 ? stroke : -stroke);
      moveTo(x);
    }
  }
  std::vector<int> shownLayers() const {
    std::vector<int> shown;
    for (int n = 1; n <= BSomScript::kLayers; ++n)
      if (som->chopsticksObject2->findChild(BSomScript::layerName(n))->activeSelf()) shown.push_back(n);
    return shown;
  }
};

TEST(BSomSpin, TheBandIsSevenHundredDesignPixelsAroundTheMiddleEdgesExcluded) {
  const std::vector<std::tuple<float, int, float, bool>> rows = {
      {640, 1280, 1, true},  {290, 1280, 1, false}, {290.5f, 1280, 1, true}, {989.5f, 1280, 1, true},
      {990, 1280, 1, false}, {150, 300, 1, true},   {-200, 300, 1, false},   {499, 999, 1, true},
      {849, 999, 1, false},  {148, 999, 1, false},
      // Half the design scale: 175 screen pixels either side; a 1920-wide landscape at 0.5625.
      {145, 640, 0.5f, false}, {145.5f, 640, 0.5f, true}, {494.5f, 640, 0.5f, true}, {495, 640, 0.5f, false},
      {764, 1920, 0.5625f, true}, {763, 1920, 0.5625f, false}, {1156, 1920, 0.5625f, true},
      {1157, 1920, 0.5625f, false}};
  for (const auto& [x, width, scale, inside] : rows)
    EXPECT_EQ(BSomScript::inSpinBand(x, width, scale), inside) << x << " of " << width << " at " << scale;
}

TEST(BSomSpin, TheGuideMessageSwapsInTheTurningChopsticksAndWaitsForTheSpin) {
  Spinning s;
  EXPECT_FALSE(s.som->chopsticksObject->activeSelf());
  EXPECT_TRUE(s.som->chopsticksObject2->activeSelf());
  EXPECT_EQ(s.mg->gameState, State::STAY);
  EXPECT_EQ(s.mg->guideObjName, "make");
  EXPECT_TRUE(s.shownLayers().empty());
  // Another first field passes the text on but swaps nothing.
  s.som->chopsticksObject->setActive(true);
  s.som->setAniActrion("snd/snd08/1/1/0|guide/1/make/");
  EXPECT_TRUE(s.som->chopsticksObject->activeSelf());
}

TEST(BSomSpin, EachStepTakesMoreThanAThousandPixelsAndTheTwelfthCountedFrameEndsTheSpin) {
  Spinning s;
  Events events{s.log};
  s.press(400);
  EXPECT_TRUE(s.som->isMove);
  s.moveTo(900);  // 500
  s.moveTo(400);  // 1000: not yet a step
  EXPECT_EQ(s.som->idx, 0);
  EXPECT_EQ(s.som->oneDistance, 1000.0f);
  s.moveTo(401);  // 1001
  EXPECT_EQ(s.som->idx, 1);
  EXPECT_EQ(s.som->oneDistance, 0.0f);
  EXPECT_EQ(s.shownLayers(), std::vector<int>{1});
  for (int step = 2; step <= 11; ++step) {
    s.sweep(2, 501);
    EXPECT_EQ(s.som->idx, step);
    EXPECT_EQ(s.shownLayers(), std::vector<int>{step});
  }
  EXPECT_EQ(s.mg->gameState, State::STAY);
  s.step();  // held still inside the band: the next counted frame ends it
  EXPECT_EQ(s.mg->gameState, State::DECO);
  EXPECT_FALSE(s.som->isMove);
  EXPECT_FALSE(s.candy->activeSelf());
}

TEST(BSomSpin, EverySpinStepAndTheEndSoundOnceAndTheEndSoundIsHeardAsTheMachineStops) {
  Spinning s;
  Events events{s.log};
  s.press(400);
  for (int step = 1; step <= 11; ++step) s.sweep(2, 501);
  s.step();
  const auto played = events.played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "snd08"), 12);
  // The machine's stop in the same frame ends its loop, not the last growth sound.
  const engine::AudioChannel* effects = s.sound->effectChannel();
  EXPECT_FALSE(effects->isPlaying());
  ASSERT_FALSE(effects->oneShots().empty());
  EXPECT_EQ(effects->oneShots().back().clip->name, "snd08");
}

TEST(BSomSpin, AJumpCompletesOneStepAndDropsTheRest) {
  Spinning s;
  s.press(300);
  s.moveTo(980);   // 680
  s.moveTo(300);   // 1360: one step, the 360 over it dropped
  EXPECT_EQ(s.som->idx, 1);
  EXPECT_EQ(s.som->oneDistance, 0.0f);
  // Outside the band nothing counts, and the way back counts the whole jump at once.
  s.moveTo(2500);  // right of the band
  s.moveTo(-900);  // left of it, far away
  EXPECT_EQ(s.som->startPos.x, 300.0f);
  s.moveTo(989);   // back inside: |300 - 989| = 689
  EXPECT_EQ(s.som->idx, 1);
  EXPECT_EQ(s.som->oneDistance, 689.0f);
  s.som->oneDistance = 0;
  s.som->startPos = {-2000, kY};  // a counted position more than 2000 px away
  s.moveTo(600);
  EXPECT_EQ(s.som->idx, 2);
  EXPECT_EQ(s.som->oneDistance, 0.0f);
}

TEST(BSomSpin, VerticalMovementNeverGrowsTheCandy) {
  Spinning s;
  s.press(640, 100);
  for (int i = 0; i < 40; ++i) s.moveTo(640, i % 2 == 0 ? 1800.0f : 100.0f);
  EXPECT_EQ(s.som->idx, 0);
  EXPECT_EQ(s.som->oneDistance, 0.0f);
  EXPECT_EQ(s.som->degree, 0.0f);
}

TEST(BSomSpin, ADragThatWentDownOutsideTheBandNeverCounts) {
  Spinning s;
  s.press(kLeft);  // on the edge: outside
  EXPECT_FALSE(s.som->isMove);
  s.sweep(6);
  EXPECT_EQ(s.som->idx, 0);
  EXPECT_EQ(s.som->oneDistance, 0.0f);
  s.release();
  s.press(kRight - 1);
  EXPECT_TRUE(s.som->isMove);
}

TEST(BSomSpin, LiftingStopsCountingAndANewTouchGoesOnFromWhereItWas) {
  Spinning s;
  s.press(400);
  s.moveTo(1000 - 11);  // 589
  s.release();
  EXPECT_FALSE(s.som->isMove);
  EXPECT_EQ(s.som->oneDistance, 589.0f);
  s.moveTo(300);  // not held: nothing
  EXPECT_EQ(s.som->oneDistance, 589.0f);
  s.press(700);  // the new touch starts counting from its own point
  s.moveTo(300);
  EXPECT_EQ(s.som->oneDistance, 989.0f);
  s.moveTo(312);
  EXPECT_EQ(s.som->idx, 1);
}

TEST(BSomSpin, ATapThatEndsInItsOwnFrameLeavesNoDragBehind) {
  Spinning s;
  s.input.press({640, kY});
  s.input.release();
  s.step();
  EXPECT_FALSE(s.som->isMove);
}

TEST(BSomSpin, NothingCountsUnlessTheDayWaitsForTheSpin) {
  for (const std::string what : {"state", "guide", "kind"}) {
    SCOPED_TRACE(what);
    Spinning s;
    if (what == "state") s.mg->gameState = State::MAKING;
    if (what == "guide") s.mg->guideObjName = "chopsticks";
    if (what == "kind") s.som->objKind = "Topping";
    s.press(640);
    EXPECT_FALSE(s.som->isMove);
    s.sweep(6);
    EXPECT_EQ(s.som->idx, 0);
  }
}

TEST(BSomSpin, TheDragStartEndsTheIdleHint) {
  Spinning s;
  s.step();
  ASSERT_EQ(s.liveHints().size(), 1u);
  s.press(640);
  EXPECT_TRUE(s.liveHints().empty());
  EXPECT_TRUE(s.som->getisMove());
}

TEST(BSomSpin, TheChopsticksRockBetweenPlusAndMinusFiveDegrees) {
  Spinning s;
  s.press(400);
  // Each row: where the pointer goes, then the angle and turning direction after that frame.
  const std::vector<std::tuple<float, float, int>> rows = {
      {700, 3, 0},    // 300 px turn 3 degrees
      {400, 6, 1},    // past +5: turning back
      {800, 2, 1},    // 1000 px in all: no step yet
      {801, 2, 1},    // 1001: a step, which does not rock
      {501, -1, 1},
      {801, -4, 1},
      {701, -5, 0},   // at -5: turning up again
      {801, -4, 0},
  };
  for (const auto& [x, degree, direct] : rows) {
    s.moveTo(x);
    EXPECT_FLOAT_EQ(s.som->degree, degree) << x;
    EXPECT_EQ(s.som->direct, direct) << x;
    EXPECT_NEAR(s.som->chopsticksObject2->transform.rotation(), degree, 1e-4) << x;
  }
  EXPECT_EQ(s.som->idx, 1);
}

TEST(BSomSpin, EasierSpinHalvesTheDragPerStepAndReducedMotionKeepsTheChopsticksUpright) {
  // Each row: the settings on, then the steps and the largest tilt after the same gesture
  // (eleven strokes of 400 pixels; a step drops the excess, so one takes three strokes, or two
  // with the easier spin).
  struct Row {
    bool easier, still;
    int steps;
    bool rocks;
  };
  for (const Row row : {Row{false, false, 3, true}, Row{true, false, 5, true}, Row{true, true, 5, false},
                        Row{false, true, 3, false}}) {
    Spinning s;
    s.prefs.setInt(game::options::kEasierSpin, row.easier ? 1 : 0);
    s.prefs.setInt(game::options::kReduceMotion, row.still ? 1 : 0);
    s.press(400);
    float largestTilt = 0;
    float x = 400;
    for (int i = 0; i < 11; ++i) {
      x += (i % 2 == 0 ? 400 : -400);
      s.moveTo(x);
      largestTilt = std::max(largestTilt, std::fabs(s.som->chopsticksObject2->transform.rotation()));
    }
    EXPECT_EQ(s.som->idx, row.steps) << row.easier << row.still;
    EXPECT_EQ(largestTilt > 0, row.rocks) << row.easier << row.still;
  }
}

TEST(BSomSpin, AHeldSpinCountsAsADragOfItsStrengthEverySecond) {
  // Each row: the spin's strength, the easier spin, then the steps after two seconds (120
  // frames). At full strength a second is 2500 design pixels of drag: 0.9 makes 37.5 a frame,
  // so a step (more than 1000) takes 27 frames, or 14 with the easier spin.
  struct Row {
    float strength;
    bool easier;
    int steps;
  };
  for (const Row row : {Row{0.9f, false, 4}, Row{0.9f, true, 8}, Row{0.45f, false, 2}, Row{0, false, 0}}) {
    SCOPED_TRACE(std::to_string(row.strength) + (row.easier ? " easier" : ""));
    Spinning s;
    s.prefs.setInt(game::options::kEasierSpin, row.easier ? 1 : 0);
    s.input.setSpin(row.strength);
    float largestTilt = 0;
    for (int i = 0; i < 120; ++i) {
      s.step();
      largestTilt = std::max(largestTilt, std::fabs(s.som->chopsticksObject2->transform.rotation()));
    }
    EXPECT_EQ(s.som->idx, row.steps);
    EXPECT_EQ(largestTilt > 0, row.strength > 0) << "the chopsticks rock as for a drag";
  }
  // Nothing counts while the day waits for something else, or rests under a popup.
  for (const std::string what : {"guide", "pause"}) {
    SCOPED_TRACE(what);
    Spinning s;
    if (what == "guide") s.mg->guideObjName = "chopsticks";
    if (what == "pause") s.mg->isPause = true;
    s.input.setSpin(1);
    for (int i = 0; i < 120; ++i) s.step();
    EXPECT_EQ(s.som->idx, 0);
  }
}

TEST(BSomCandy, StartingResetsTheSpinAndHidesTheLayers) {
  Spinning s;
  s.press(400);
  s.sweep(4, 500);
  ASSERT_EQ(s.som->idx, 1);
  Events events{s.log};
  s.som->startAni("chopsticksmove");
  EXPECT_EQ(s.som->idx, 0);
  EXPECT_EQ(s.som->oneDistance, 0.0f);
  EXPECT_EQ(s.som->degree, 0.0f);
  EXPECT_EQ(s.som->direct, 0);
  EXPECT_FALSE(s.som->isMove);
  EXPECT_FALSE(s.som->chopsticksObject2->activeSelf());
  EXPECT_TRUE(s.shownLayers().empty());
  EXPECT_EQ(events.anims(), std::vector<std::string>{"Candy:chopsticksmove"});
  EXPECT_EQ(s.candy->getComponent<engine::Animator>()->speed, 1.0f);
}

TEST(BSomCandy, SetColorTintsEveryLayersBandsAndOutlines) {
  Stand s;
  game::OrderData::CandyColors colours;
  for (int j = 0; j < 6; ++j) colours[static_cast<size_t>(j)] = {0.1f * static_cast<float>(j), 0.5f, 0.5f, 1};
  const engine::Color line{0.2f, 0.3f, 0.4f, 1};
  s.som->setColor(colours, line);
  for (int n = 1; n <= BSomScript::kLayers; ++n) {
    GameObject* layer = s.candy->findChild(BSomScript::layerName(n));
    for (int j = 1; j <= 6; ++j)
      EXPECT_EQ(layer->findChild("Image" + std::to_string(j))->getComponent<engine::SpriteRenderer>()->color,
                colours[static_cast<size_t>(j - 1)]);
    EXPECT_EQ(layer->findChild("ImageSomLine")->getComponent<engine::SpriteRenderer>()->color, line);
  }
  // Without colours the bands stay as they are.
  s.som->setColor(std::nullopt, line);
  EXPECT_EQ(s.candy->findChild("Image3")->getComponent<engine::SpriteRenderer>()->color, colours[2]);
}

TEST(BSomCandy, EndAniReportsTheEndOfTheSpinAndStopAniHidesTheCandy) {
  Spinning s;
  s.som->endAni("other");
  EXPECT_EQ(s.mg->gameState, State::STAY);
  s.som->endAni("aniend");
  EXPECT_EQ(s.mg->gameState, State::DECO);
  s.candy->setActive(true);
  s.som->stopAni();
  EXPECT_FALSE(s.candy->activeSelf());
  EXPECT_EQ(s.candy->getComponent<engine::Animator>()->speed, 0.0f);
}

TEST(BSomCandy, WithoutTheDaysControllerItIgnoresDragsAndMessages) {
  Spinning s;
  s.som->mg = nullptr;
  s.som->chopsticksObject->setActive(true);
  s.som->setAniActrion("guide/1/make/");
  EXPECT_TRUE(s.som->chopsticksObject->activeSelf());
  s.press(640);
  EXPECT_FALSE(s.som->isMove);
}

TEST(SomLoop, RainbowSwapsThePicturesAndPlainSwapsThemBackAndTints) {
  Stand s;
  auto* loop = s.loop->getComponent<game::SomLoopScript>();
  auto part = [&](int i) { return s.loop->findChild("ImageSomLoop" + std::to_string(i))->getComponent<engine::SpriteRenderer>(); };
  loop->setColor(0, 2);  // the first plain sugar keeps the scene's pictures
  EXPECT_EQ(part(1)->sprite(), "");
  EXPECT_EQ(part(1)->color, s.gm->getsomcolorColor(2));
  loop->setColor(1, -1);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(part(i)->sprite(), "MainGame/som/somRWLoop1_" + std::to_string(i));
    EXPECT_EQ(part(i)->color, engine::Color::white());
  }
  loop->setColor(0, 7);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(part(i)->sprite(), "MainGame/som/somLoop1_" + std::to_string(i));
    EXPECT_EQ(part(i)->color, s.gm->getsomcolorColor(7));
  }
  part(3)->setSprite("marker");
  loop->setColor(0, 1);
  EXPECT_EQ(part(3)->sprite(), "marker");
  EXPECT_EQ(part(3)->color, s.gm->getsomcolorColor(1));
  loop->setColor(4, 0);
  EXPECT_EQ(part(3)->color, s.gm->getsomcolorColor(1));
}

TEST(SomLoop, StartingLoopsItsSoundAndShowsItStoppingSilencesAndHidesIt) {
  Stand s;
  auto* loop = s.loop->getComponent<game::SomLoopScript>();
  Events events{s.log};
  loop->startAni("spin");
  EXPECT_TRUE(s.loop->activeSelf());
  EXPECT_EQ(events.anims(), std::vector<std::string>{"SomLoopObject:spin"});
  EXPECT_EQ(s.sound->effectChannel()->clip()->name, "snd14");
  EXPECT_TRUE(s.sound->effectChannel()->loop());
  s.sound->Play("snd08", true, false, 0, nullptr, 1.0f);
  loop->stopAni();
  EXPECT_FALSE(s.loop->activeSelf());
  EXPECT_FALSE(s.sound->effectChannel()->isPlaying());
  ASSERT_EQ(s.sound->effectChannel()->oneShots().size(), 1u) << "the loop's stop silenced a one-shot";
  EXPECT_EQ(s.loop->getComponent<engine::Animator>()->speed, 0.0f);
}

TEST(BaseObject, AChopsticksTouchNeedsTheChopsticksWaitAndOtherKindsDoNothing) {
  for (const std::string kind : {"Chopsticks", "Topping", "Sugar"}) {
    SCOPED_TRACE(kind);
    Stand s;
    GameObject* g = s.world.createObject("Touchable");
    g->transform.localPosition = {0, 5, 0};
    s.box(g);
    auto* base = g->addComponent<game::BaseObjectScript>();
    base->objKind = kind;
    base->objIndex = "3";
    s.arrive();
    s.mg->selectCandy(0, 0);
    s.mg->guideObjName = "chopsticks";
    s.tapWorld({0, 5});
    EXPECT_EQ(s.mg->gameState, kind == "Chopsticks" ? State::MAKING : State::STAY);
    if (kind == "Sugar") {
      s.mg->guideObjName = "sugar";
      s.tapWorld({0, 5});
      EXPECT_EQ(s.mg->curSugar, 3);
      EXPECT_EQ(s.mg->gameState, State::SUGARIN);
    }
  }
}

TEST(BaseObject, ItRelaysMessagesAndPlaysItsOwnStates) {
  Stand s;
  s.step();
  auto* base = s.paddle->getComponent<game::BaseObjectScript>();
  EXPECT_EQ(base->mg.get(), s.mg);
  s.paddle->sendMessage("setActionInfo", "aniend");
  EXPECT_FALSE(s.mg->isPause);
  Events events{s.log};
  base->setPlayAni("Scoop", 0.5f);
  EXPECT_EQ(events.anims(), std::vector<std::string>{"Paddle:Scoop"});
  EXPECT_EQ(s.paddle->getComponent<engine::Animator>()->speed, 0.5f);
  EXPECT_EQ(s.paddle->sendMessage("setStopAni"), 1);
  EXPECT_EQ(s.paddle->sendMessage("shakeObject"), 1);
}

}  // namespace
