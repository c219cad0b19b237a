// Making a candy, step by step: the goods choice, dealing the sugars, the sugar choice and the
// paddle's trip, the touch on the chopsticks, and the end of the spinning.
#include <set>

#include "../shop/ShopStand.h"
#include "engine/platform/Random.h"

namespace {

using namespace shoptest;

engine::Color tintOf(GameObject* g) { return g->getComponent<engine::SpriteRenderer>()->color; }
std::string pictureOf(GameObject* g) { return g->getComponent<engine::SpriteRenderer>()->sprite(); }

// A customer has arrived: input is open.
struct Arrived : Stand {
  // Runs after the Stand base is fully built and leaves the day in GOODSSELECT, whereas a plain
  // Stand that has only been stepped stays in READY.
  Arrived() { arrive(); }
};

TEST(MakingGoods, AGoodsChoiceWaitsForASugarPlacesItsTemplateAndClosesThePanel) {
  Arrived s;
  Events events{s.log};
  s.mg->selectCandy(7, 3);
  EXPECT_EQ(s.mg->curCottonCandy, 7);
  EXPECT_EQ(s.mg->curSelectCandyIdx, 3);
  EXPECT_EQ(s.mg->DecoPrefabID, 7);
  // STAY alone does not say what is awaited. guideObjName tells the waits apart, so the two are
  // checked together.
  EXPECT_EQ(s.mg->gameState, State::STAY);
  EXPECT_EQ(s.mg->guideObjName, "sugar");
  EXPECT_EQ(s.mg->guideKind, 1);
  EXPECT_TRUE(contains(events.played(), "snd07"));
  EXPECT_TRUE(contains(events.anims(), "CandySelect:close"));

  GameObject* holder = s.work(9);
  ASSERT_EQ(holder->childCount(), 1u);
  GameObject* candy = holder->child(0);
  EXPECT_EQ(candy->name, "Candy7");
  EXPECT_NEAR(candy->transform.position().x, -0.16, 1e-5);
  EXPECT_NEAR(candy->transform.position().y, -1.26, 1e-5);

  s.step();  // the sugar hints come at once
  EXPECT_EQ(s.liveHints().size(), 5u);
}

TEST(MakingGoods, ASecondPressReplacesTheFirstChoicesTemplate) {
  Arrived s;
  s.mg->selectCandy(7, 3);
  s.mg->selectCandy(2, 4);
  // The holder is counted after a frame has passed, so the check covers its settled contents
  // rather than the moment of the second press.
  s.step();
  GameObject* holder = s.work(9);
  ASSERT_EQ(holder->childCount(), 1u);
  EXPECT_EQ(holder->child(0)->name, "Candy2");
  EXPECT_EQ(s.mg->curCottonCandy, 2);
}

TEST(MakingGoods, CandyKindFourTurnsTheRainbowBinToPatternTwoAndOtherKindsBackToOne) {
  Arrived s;
  // Kind 4 comes twice with kind 10 between, so the bin must switch there, back and there again.
  // Pattern 2 holds three codes in pairs, pattern 1 the six codes 20 to 25 in order.
  const std::vector<std::pair<int, std::array<int, 6>>> rows = {
      {4, {20, 20, 24, 24, 21, 21}}, {10, {20, 21, 22, 23, 24, 25}}, {4, {20, 20, 24, 24, 21, 21}}};
  for (const auto& [kind, codes] : rows) {
    s.mg->selectCandy(kind, 0);
    EXPECT_EQ(s.sugar(4)->SugarColorIdxs, codes) << kind;
  }
  // A re-deal puts pattern 1 back until the next goods choice.
  s.mg->btnColorRandom();
  // The loop ended on kind 4, so the bin held pattern 2 until this re-deal. Without that, the
  // check would pass even if btnColorRandom left the bin alone.
  EXPECT_EQ(s.sugar(4)->SugarSubKind, 1);
  EXPECT_EQ(s.sugar(4)->SugarColorIdxs, (std::array<int, 6>{20, 21, 22, 23, 24, 25}));
}

TEST(MakingSugars, DealingAnewGivesFourDifferentColoursWithASparkleOverEveryBin) {
  for (uint32_t seed : {3u, 11u, 99u}) {
    // Seeded before the Stand is built, so that random draws made during set-up repeat as well and
    // a failing seed fails again.
    engine::Random::global().seed(seed);
    Stand s;
    s.step();
    s.mg->SugarSetting(1);
    std::set<int> colours;
    // Bins 0 to 3 hold plain sugars with a colour index from 0 to 10. A duplicate would collapse
    // in the set and leave fewer than four entries.
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(s.sugar(k)->SugarKind, 0);
      const int c = s.sugar(k)->getColorIdx();
      EXPECT_GE(c, 0);
      EXPECT_LE(c, 10);
      colours.insert(c);
    }
    EXPECT_EQ(colours.size(), 4u);
    EXPECT_EQ(s.sugar(4)->SugarKind, 1);
    EXPECT_EQ(s.sugar(4)->SugarSubKind, 1);

    std::vector<GameObject*> sparkles;
    s.world.forEachObject([&](GameObject& g) {
      if (g.name == "Sparkle") sparkles.push_back(&g);
      return true;
    });
    // This must stop the test on failure, because the loop below indexes five entries. It also
    // pairs sparkle k with bin k, so it relies on the objects being visited in bin order.
    ASSERT_EQ(sparkles.size(), 5u);
    for (int k = 0; k < 5; ++k) {
      EXPECT_NEAR(sparkles[static_cast<size_t>(k)]->transform.position().x, Stand::binAt(k).x, 1e-5);
      EXPECT_NEAR(sparkles[static_cast<size_t>(k)]->transform.position().y, Stand::binAt(k).y + 1, 1e-5);
    }
    // A handle turns false once its object is gone, while the raw pointer in the vector would
    // dangle after the run below.
    engine::Handle<GameObject> first(sparkles[0]);
    s.run(0.6);  // "effect1" ends with endAni
    EXPECT_FALSE(first);
  }
}

TEST(MakingSugars, ChoosingABinRecordsItsSugarAndSendsThePaddle) {
  struct Row {
    int bin;
    int sugarKind;
    int colour;  // recorded colour index
    int shift;   // the paddle's drawing-order shift at the bin
  };
  // Plain bins 0 to 3 record their colour index, which here equals the bin number. Bin 4 mixes
  // several colours, so it records kind 1 and index -1.
  const std::vector<Row> rows = {{0, 0, 0, -24}, {1, 0, 1, -14}, {2, 0, 2, -4}, {3, 0, 3, -24}, {4, 1, -1, -14}};
  for (const Row& row : rows) {
    SCOPED_TRACE("bin " + std::to_string(row.bin));
    Arrived s;
    // GuestCount picks the order slot that is written, hence orderD[2] below. It has to be set
    // before the sugar is chosen.
    s.mg->GuestCount = 2;
    s.mg->selectCandy(0, 1);
    // The hints need this frame to appear. Without it, the later check that choosing a sugar
    // removes them would prove nothing.
    s.step();
    ASSERT_EQ(s.liveHints().size(), 5u);
    Events events{s.log};
    s.mg->selectSugar(row.bin);
    EXPECT_TRUE(contains(events.played(), "button"));
    EXPECT_TRUE(s.liveHints().empty());
    EXPECT_EQ(s.mg->gameState, State::SUGARIN);
    EXPECT_FALSE(s.mg->isInput);
    EXPECT_EQ(s.mg->curSugar, row.bin);
    EXPECT_EQ(s.mg->curSugarKind, row.sugarKind);
    EXPECT_EQ(s.gm->orderD[2].SugarKind, row.sugarKind);
    // In the order, SugarSubKind holds the colour index, while on the rainbow bin's own component
    // the field of that name holds the pattern number.
    EXPECT_EQ(s.gm->orderD[2].SugarSubKind, row.colour);
    EXPECT_EQ(s.mg->MoveOrder, row.shift);
    EXPECT_EQ(s.mg->MoveKind, 1);
    EXPECT_EQ(s.mg->MoveObject.get(), s.paddle);
    EXPECT_EQ(s.mg->MoveNextAction, "Scoop");
    // No frame has run since the choice, so the paddle is put at its start at once and not when
    // the trip begins.
    EXPECT_EQ(s.paddle->transform.position(), (Vec3{0, 2, 0}));  // from "StartPos"
    EXPECT_EQ(s.paddle->getComponent<game::PaddleScript>()->SugarKind, row.sugarKind);
    EXPECT_EQ(s.loop->getComponent<game::SomLoopScript>()->SugarKind, row.sugarKind);
    s.run(3);
    // The paddle lines up with the bin in x but stops at y -5 for every row. The tolerance of 0.1
    // is needed because a trip ends near its target, not on it.
    EXPECT_NEAR(s.paddle->transform.position().x, Stand::binAt(row.bin).x, 0.1);
    EXPECT_NEAR(s.paddle->transform.position().y, -5, 0.1);
    EXPECT_TRUE(contains(events.anims(), "Paddle:Scoop"));
  }
}

TEST(MakingSugars, ASugarChoiceIsIgnoredBeforeTheCustomerHasArrivedWhilePausedOrOnceChosen) {
  {
    Stand s;
    s.step();
    s.mg->selectSugar(1);
    EXPECT_EQ(s.mg->gameState, State::READY);
  }
  {
    Arrived s;
    s.mg->isPause = true;
    s.mg->selectSugar(1);
    EXPECT_EQ(s.mg->gameState, State::GOODSSELECT);
  }
  {
    Arrived s;
    // Index 5 is the deal-again button, so -1 and 6 are the nearest indices outside the range.
    // Both must leave the day ready to accept the valid choice that follows.
    s.mg->selectSugar(-1);  // no such sugar objects
    s.mg->selectSugar(6);
    EXPECT_EQ(s.mg->gameState, State::GOODSSELECT);
    s.mg->selectSugar(1);
    // The choice of bin 1 has already moved the day on to SUGARIN, so this one must not overwrite
    // it.
    s.mg->selectSugar(3);
    EXPECT_EQ(s.mg->curSugar, 1);
  }
}

TEST(MakingSugars, TheDealAgainButtonRedealsBeforeTheChoiceAndDoesNothingAfter) {
  Arrived s;
  s.mg->selectCandy(0, 1);
  Events events{s.log};
  s.mg->selectSugar(5);
  const auto anims = events.anims();
  EXPECT_TRUE(contains(anims, "Sugar5:press"));
  // Counted rather than merely found, since a re-deal has to play the effect over all five bins.
  // The day keeps waiting with input open, so a choice can still follow.
  EXPECT_EQ(std::count(anims.begin(), anims.end(), "Sparkle:effect1"), 5);
  EXPECT_EQ(s.mg->gameState, State::STAY);
  EXPECT_TRUE(s.mg->isInput);

  s.mg->selectSugar(0);
  // Drops the events of the first re-deal and of the choice, so that an empty list speaks for the
  // second press alone.
  events.clear();
  s.mg->selectSugar(5);
  EXPECT_TRUE(events.anims().empty());
  EXPECT_EQ(s.mg->gameState, State::SUGARIN);
}

TEST(MakingSugars, TouchingABinChoosesItOnlyWhileTheDayWaitsForASugar) {
  Arrived s;
  // selectSugar called directly is accepted in GOODSSELECT, as the test of ignored choices shows.
  // The stricter wait for a sugar therefore applies to touches.
  s.tapWorld(Stand::binAt(2));  // the goods panel is still open
  EXPECT_EQ(s.mg->gameState, State::GOODSSELECT);
  s.mg->selectCandy(0, 1);
  s.tapWorld({0, 6});  // nothing there
  EXPECT_EQ(s.mg->gameState, State::STAY);
  s.tapWorld(Stand::binAt(2));
  EXPECT_EQ(s.mg->gameState, State::SUGARIN);
  EXPECT_EQ(s.mg->curSugar, 2);
}

TEST(MakingPaddleTrip, AtSpeedThreeAndSixtyFramesASecondEachFrameClosesFivePercent) {
  Stand s;
  s.step();
  s.mg->MoveKind = 0;
  s.paddle->transform.setPosition({0, 0, 0});
  // Each frame covers speed times frame time of the remaining distance: 3 / 60 = 0.05. The
  // distance left thus goes 10, 9.5, 9.025 and so on, shrinking by a ratio and not by a fixed
  // step.
  s.mg->startRoutine(s.mg->startMove(s.paddle, {10, 0}, 3.0f));
  s.step(2);  // one frame waited, then the trip begins
  float remaining = 10 - s.paddle->transform.position().x;
  for (int frame = 0; frame < 20; ++frame) {
    s.step();
    const float now = 10 - s.paddle->transform.position().x;
    EXPECT_NEAR(now / remaining, 0.95, 1e-4) << frame;
    remaining = now;
  }
  // Frozen while the clock stands still.
  s.world.clock().timeScale = 0;
  const Vec3 frozen = s.paddle->transform.position();
  s.step(30);
  EXPECT_EQ(s.paddle->transform.position(), frozen);
  s.world.clock().timeScale = 1;
  // From 10 units, 0.95 to the power of 90 brings the rest below 0.1, which is about 1.5 seconds,
  // so four seconds are ample.
  s.run(4);
  const float last = 10 - s.paddle->transform.position().x;
  EXPECT_LE(last, 0.1f);
  EXPECT_GT(last, 0.0f);  // the last step does not snap onto the target
}

TEST(MakingPaddleTrip, OnlyAKindOneTripLetsItsObjectReactOnArrival) {
  Stand s;
  s.step();
  const int before = s.paddle->findChild("ImagePaddleSSom")->getComponent<engine::SpriteRenderer>()->sortingOrder;
  Events events{s.log};
  // The first trip already has an object, an order shift and a next action, so MoveKind is the
  // only setting that can keep it from reacting.
  s.mg->MoveKind = 0;
  s.mg->MoveObject = s.paddle;
  s.mg->MoveOrder = -24;
  s.mg->MoveNextAction = "Scoop";
  s.mg->startRoutine(s.mg->startMove(s.paddle, {0, 0}, 30.0f));
  s.run(1);
  EXPECT_TRUE(events.anims().empty());
  s.mg->MoveKind = 1;
  s.mg->startRoutine(s.mg->startMove(s.paddle, {1, 1}, 30.0f));
  s.run(1);
  // Compared as a whole list, so a late reaction to the first trip or a second Scoop would fail
  // too.
  EXPECT_EQ(events.anims(), std::vector<std::string>{"Paddle:Scoop"});
  EXPECT_EQ(s.paddle->findChild("ImagePaddleSSom")->getComponent<engine::SpriteRenderer>()->sortingOrder, before - 24);
}

TEST(MakingChopsticks, TouchingTheChopsticksStartsTheCandyAndRecordsWhatIsMade) {
  Arrived s;
  s.mg->GuestCount = 1;
  s.chooseSugar(9, 2);
  s.mg->setAniAction("guide/1/chopsticks/");
  Events events{s.log};
  s.mg->touchChopsticks();
  EXPECT_EQ(s.mg->gameState, State::MAKING);
  EXPECT_FALSE(s.mg->isInput);
  EXPECT_TRUE(s.candy->activeSelf());
  EXPECT_TRUE(contains(events.anims(), "Candy:chopsticksmove"));

  const game::OrderData& order = s.gm->orderD[1];
  EXPECT_EQ(order.MakeKind, 9);
  const engine::Color colour2 = s.gm->getsomcolorColor(2);
  // A plain sugar gives every entry of the order the same colour. Only the rainbow sugar makes the
  // entries differ.
  for (const engine::Color& c : order.CandyColor) EXPECT_EQ(c, colour2);
  EXPECT_EQ(order.lineColor, s.gm->getsomlineColor(2));
  GameObject* band = s.candy->findChild("ImageSom7")->findChild("Image4");
  EXPECT_EQ(tintOf(band), colour2);
  EXPECT_EQ(tintOf(s.candy->findChild("ImageSom11")->findChild("ImageSomLine")), s.gm->getsomlineColor(2));
}

TEST(MakingChopsticks, TouchingTheChopsticksObjectWorksOnlyWhileTheDayWaitsForThem) {
  Arrived s;
  GameObject* sticks = s.sprite("Chopsticks", s.root, {3, -2, 0});
  s.box(sticks, {1, 4});
  auto* touch = sticks->addComponent<game::BaseObjectScript>();
  touch->objKind = "Chopsticks";
  s.chooseSugar(0, 0);
  s.step();
  s.tapWorld({3, -2});
  // A chosen sugar alone is not enough: the day is in SUGARIN until the guide message for the
  // chopsticks arrives, so the same tap works only the second time.
  EXPECT_EQ(s.mg->gameState, State::SUGARIN);
  s.mg->setAniAction("guide/1/chopsticks/");
  s.tapWorld({3, -2});
  EXPECT_EQ(s.mg->gameState, State::MAKING);
}

TEST(MakingChopsticks, WithoutTheCandyComponentNothingIsRecorded) {
  Arrived s;
  s.chooseSugar(9, 2);
  s.world.destroy(s.som);
  s.step();
  // A marker different from the chosen kind 9, so that any write to the order would show. Only the
  // component is destroyed; the candy object remains and is still switched on.
  s.gm->orderD[0].MakeKind = 3;
  s.mg->touchChopsticks();
  EXPECT_EQ(s.mg->gameState, State::MAKING);
  EXPECT_TRUE(s.candy->activeSelf());
  EXPECT_EQ(s.gm->orderD[0].MakeKind, 3);
}

TEST(MakingEnd, TheSpunCandyStopsTheLoopAndShowsTheTemplateForDecoration) {
  Arrived s;
  s.chooseSugar(5, 1);
  s.mg->setAniAction("nextani/SomLoopObject/spin");
  s.mg->touchChopsticks();
  GameObject* made = s.work(9)->child(0);
  // Both the template and its holder are hidden first, because activeSelf reports an object's own
  // flag and makeEnd has to switch on each of them.
  made->setActive(false);
  s.work(9)->setActive(false);
  Events events{s.log};
  s.mg->makeEnd();
  EXPECT_FALSE(s.loop->activeSelf());
  EXPECT_FALSE(s.sound->effectChannel()->isPlaying());
  EXPECT_FALSE(s.candy->activeSelf());
  EXPECT_EQ(s.mg->gameState, State::DECO);
  EXPECT_TRUE(s.work(9)->activeSelf());
  EXPECT_TRUE(made->activeSelf());
  EXPECT_EQ(events.of("gameState").back()["value"], "DECO");
}

TEST(MakingQueries, WithoutASugarComponentTheyAnswerTheirDefaults) {
  Stand s;
  s.mg->SugarObject.clear();
  // Only getColors can report that there is no sugar. The 0 from getSugerColorIndex looks just
  // like a real colour index 0, so callers cannot tell the two apart.
  EXPECT_FALSE(s.mg->getColors().has_value());
  EXPECT_EQ(s.mg->getLineColor(), engine::Color::white());
  EXPECT_EQ(s.mg->getSugarKind(2), 0);
  EXPECT_EQ(s.mg->getSugerColorIndex(), 0);
}

TEST(MakingQueries, TheyReadTheChosenSugar) {
  Arrived s;
  s.chooseSugar(0, 4);
  ASSERT_TRUE(s.mg->getColors().has_value());
  EXPECT_EQ((*s.mg->getColors())[5], s.gm->getRainbowColor(5));
  EXPECT_EQ(s.mg->getLineColor(), s.gm->getRainbowline());
  EXPECT_EQ(s.mg->getSugarKind(4), 1);
  // The rainbow sugar has no single colour and answers -1, unlike the default 0 given without a
  // sugar.
  EXPECT_EQ(s.mg->getSugerColorIndex(), -1);
  EXPECT_EQ(pictureOf(s.sugar(4)->ImageSugar.get()), "MainGame/sugar/sugar1_rainbow");
}

}  // namespace
