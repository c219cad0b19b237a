// The day at the stand: its set-up from the stage tables, the opening, the customers one after
// another, and the end of the day.
#include <algorithm>
#include <set>

#include "ShopStand.h"
#include "engine/platform/Random.h"
#include "game/core/TransitionScript.h"

namespace {

using namespace shoptest;

// Takes its argument by value, so the caller's vector keeps its order. That matters because
// customers[i] is later compared with the record at the same index: {4, 1, 3, 2} is judged as {1,
// 2, 3, 4}, yet still pairs with orders 0 to 3.
std::vector<int> sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Runs five stages with three seeds each, every run on a fresh stand. The draw may change which
// goods are ordered and who comes first, so the checks hold for any draw instead of expecting one
// fixed list.
TEST(ShopDay, EachStageOrdersFourDifferentGoodsOfItsPanelFromItsFourCustomers) {
  struct Row {
    int stage;
    std::vector<int> goods;      // the stage's panel
    std::vector<int> customers;  // the stage's customer kinds
  };
  const std::vector<Row> rows = {
      {0, {2, 3, 4, 5}, {1, 2, 3, 4}},          // goods 1 is not offered on stage 0
      {1, {3, 4, 6, 7, 8}, {3, 4, 5, 6}},
      {2, {3, 4, 9, 10, 11}, {1, 2, 5, 6}},
      {3, {3, 4, 7, 12, 13}, {2, 4, 5, 6}},
      {4, {3, 4, 15, 16, 17}, {4, 6, 7, 8}},
  };
  for (const Row& row : rows) {
    for (uint32_t seed : {1u, 7u, 42u}) {
      SCOPED_TRACE("stage " + std::to_string(row.stage) + ", seed " + std::to_string(seed));
      // The seed and the stage must both be in place before the first step, because that step runs
      // the set-up which draws the orders.
      engine::Random::global().seed(seed);
      Stand s;
      Events events{s.log};
      s.gm->GameStage = row.stage;
      s.step();

      std::vector<int> goods, customers;
      for (int i = 0; i < 4; ++i) {
        goods.push_back(s.gm->orderD[static_cast<size_t>(i)].CandyKind);
        customers.push_back(s.gm->orderD[static_cast<size_t>(i)].CustomerKind);
      }
      // Four distinct values among four orders rule out repeats, and the membership check below
      // rules out goods of other stages. Which good is left out stays open: stage 1 offers five,
      // so one of 3, 4, 6, 7 and 8 is not ordered.
      EXPECT_EQ(std::set<int>(goods.begin(), goods.end()).size(), 4u);
      for (int g : goods) EXPECT_TRUE(std::count(row.goods.begin(), row.goods.end(), g)) << g;
      // The stage's four kinds each come exactly once, in an order that depends on the draw, hence
      // the sorted comparison.
      EXPECT_EQ(sorted(customers), row.customers);

      const auto orders = events.of("orders");
      ASSERT_EQ(orders.size(), 1u);
      EXPECT_EQ(orders[0]["stage"], row.stage);
      for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(orders[0]["orders"][i]["goods"], goods[i]);
        EXPECT_EQ(orders[0]["orders"][i]["customer"], customers[i]);
      }
      // Background pictures count from 1 while stages count from 0, so stage 0 shows BG1 and stage
      // 4 shows BG5.
      EXPECT_EQ(s.mg->ImageBG->getComponent<engine::SpriteRenderer>()->sprite(),
                "MainGame/BG" + std::to_string(row.stage + 1));
    }
  }
}

TEST(ShopDay, SetUpPausesTheDayAndDealsTheSugarsInOrder) {
  Stand s;
  s.step();
  EXPECT_TRUE(s.mg->isPause);
  EXPECT_FALSE(s.mg->isInput);
  EXPECT_FALSE(s.mg->bGuideIng);
  // The hint count starts full, so the first hint need not wait through a whole delay.
  EXPECT_EQ(s.mg->DelayTime, s.mg->maxDelayTime);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(s.sugar(k)->SugarKind, 0);
    EXPECT_EQ(s.sugar(k)->getColorIdx(), k);
  }
  // The fifth sugar is told apart by its kind, whereas the four before it share kind 0 and differ
  // only in colour index, 0 to 3.
  EXPECT_EQ(s.sugar(4)->SugarKind, 1);
  EXPECT_EQ(s.sugar(4)->SugarSubKind, 1);
  // A new day clears what the orders asked for, not what was made for them.
  s.gm->orderD[0].MakeKind = 9;
  // Runs the set-up a second time on the same game manager, as a following day would.
  s.mg->GameInit();
  EXPECT_EQ(s.gm->orderD[0].MakeKind, 9);
}

TEST(ShopDay, ACoveredScreenOpensAndTheOpeningStartsTheMachineAndTheMusic) {
  Stand s;
  Events events{s.log};
  game::TransitionScript* transition = game::TransitionScript::Instance();
  // Marks the screen as covered. It has to be set before the first step, since the set-up decides
  // there whether an opening is run; the next test leaves it alone and sees no transition.
  transition->TransitionMode = 1;
  s.step();
  const auto transitions = events.of("transition");
  ASSERT_EQ(transitions.size(), 1u);
  EXPECT_EQ(transitions[0]["kind"], "OPEN");
  EXPECT_TRUE(s.mg->isPause);

  // The opening is ended by hand, so the test does not depend on how long it lasts.
  transition->endOpening();
  EXPECT_TRUE(contains(events.anims(), "MachineObject:capopen"));
  EXPECT_TRUE(contains(events.played(), "ingame"));
  EXPECT_TRUE(s.sound->musicChannel()->loop());
  // The day waits for the scene's own messages: still paused.
  EXPECT_TRUE(s.mg->isPause);
}

TEST(ShopDay, AnUncoveredScreenRunsNoTransitionAndTheDayWaitsPaused) {
  Stand s;
  Events events{s.log};
  s.step(5);
  EXPECT_TRUE(events.of("transition").empty());
  EXPECT_TRUE(s.mg->isPause);
  EXPECT_EQ(s.mg->gameState, State::READY);
}

// The transition service is a single shared instance, so the callbacks a controller registers in
// it outlive that controller. The test has no check after the two calls: it passes if they return
// without touching the destroyed object.
TEST(ShopDay, TheTransitionServiceNeverCallsBackIntoAControllerThatIsGone) {
  auto s = std::make_unique<Stand>();
  s->step();
  game::TransitionScript* transition = game::TransitionScript::Instance();
  // Without a registered callback the calls below would prove nothing.
  ASSERT_TRUE(transition->opencallback);
  s->world.destroy(&s->mg->gameObject());
  // Lets the requested destruction take effect before the callbacks run.
  s->step();
  transition->opencallback();  // the next scene's controller has not registered yet
  transition->closecallback();
}

TEST(ShopCustomers, AWalkInShowsThePresentOrderAndItsEndOpensTheGoodsPanel) {
  Stand s;
  Events events{s.log};
  s.step();
  // GuestCount is the index of the present order. Setting it to 1 makes the walk-in read the
  // second record, so a figure or picture taken from record 0 would show up whenever the two
  // differ.
  s.mg->GuestCount = 1;
  const game::OrderData& order = s.gm->orderD[1];
  s.mg->setAniAction("func/chopsticksend");

  const auto* figure = s.customerScript->guestChar.get();
  EXPECT_EQ(figure->skinName(), game::CustomerScript::skinName(order.CustomerKind));
  EXPECT_EQ(figure->currentAnimation(0), "idle");
  EXPECT_EQ(s.customerScript->orderObject->findChild("ImageCottonCandy")->getComponent<engine::SpriteRenderer>()->sprite(),
            "MainGame/Bsom2/Bsom" + std::to_string(order.CandyKind));
  EXPECT_TRUE(contains(events.anims(), "Customer:comein"));
  EXPECT_EQ(s.mg->gameState, State::READY);

  // Until the walk ends the state is still READY; the end of the animation, not the call that
  // started it, opens the panel and unpauses the day.
  s.run(1.1);  // "comein" ends with endComein
  EXPECT_EQ(s.mg->gameState, State::GOODSSELECT);
  EXPECT_FALSE(s.mg->isPause);
  EXPECT_TRUE(s.mg->isInput);
  EXPECT_TRUE(s.panel->activeSelf());
  EXPECT_TRUE(contains(events.anims(), "CandySelect:open"));
  EXPECT_TRUE(s.customerScript->orderObject->activeSelf());
  EXPECT_TRUE(s.customerScript->handObject->activeSelf());
  EXPECT_EQ(figure->currentAnimation(0), "wait");
  EXPECT_TRUE(contains(events.played(), "snd09"));
  const auto states = events.of("gameState");
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back()["value"], "GOODSSELECT");
}

// After payment k GuestCount is k, which is also the index of the next order: the first payment
// brings the customer of orderD[1]. The fourth leaves no order to serve, so the result panel opens
// and the day pauses.
TEST(ShopCustomers, AServedCustomerLeavesAndTheNextComesUntilTheFourthOpensTheResult) {
  Stand s;
  GameObject* result = s.world.createObject("Result");
  s.animate(result);
  // Hidden at first, so that finding it active later shows that the end of the day opened it.
  result->setActive(false);
  s.mg->ResultObject = result;
  s.step();
  s.mg->CustomerIn();
  s.run(1.1);

  for (int served = 1; served <= 4; ++served) {
    SCOPED_TRACE("served " + std::to_string(served));
    // A new recorder for each pass sees only what happens from here on; an earlier customer's
    // "comein" would otherwise satisfy the check for the next one.
    Events events{s.log};
    s.mg->setAniAction("func/moneyend/0");
    EXPECT_EQ(s.mg->GuestCount, served);
    EXPECT_EQ(s.customerScript->getState(), 1);
    EXPECT_TRUE(contains(events.anims(), "Customer:comeout"));
    s.run(1.1);  // "comeout" ends; the next customer walks in
    if (served < 4) {
      EXPECT_TRUE(contains(events.anims(), "Customer:comein"));
      EXPECT_EQ(s.customerScript->guestChar->skinName(),
                game::CustomerScript::skinName(s.gm->orderD[static_cast<size_t>(served)].CustomerKind));
      // A second wait lets the new customer finish walking in, so the next pass starts with
      // someone at the counter.
      s.run(1.1);
    } else {
      EXPECT_FALSE(contains(events.anims(), "Customer:comein"));
      EXPECT_TRUE(result->activeSelf());
      EXPECT_TRUE(contains(events.anims(), "Result:open"));
      EXPECT_TRUE(s.mg->isPause);
    }
  }
}

// The field after "moneyend" decides whether the customer counts as served. With 1 the count stays
// 0, so the next walk-in shows record 0 again.
TEST(ShopCustomers, APaymentThatIsNotZeroLetsTheCustomerLeaveUncountedAndComeAgain) {
  Stand s;
  s.step();
  s.mg->CustomerIn();
  s.run(1.1);
  Events events{s.log};
  s.mg->setAniAction("func/moneyend/1");
  EXPECT_EQ(s.mg->GuestCount, 0);
  s.run(1.1);
  EXPECT_TRUE(contains(events.anims(), "Customer:comein"));
  EXPECT_EQ(s.customerScript->guestChar->skinName(), game::CustomerScript::skinName(s.gm->orderD[0].CustomerKind));
}

TEST(ShopCustomers, TheMoneyPileGrowsWithEachPaymentAndIsFullAfterTheFourth) {
  Stand s;
  s.step();
  GameObject* pile = s.work(6)->findChild("ImageGetMoney");
  // The pictures are not numbered in step with the payments: the fourth shows money_5, not
  // money_4.
  const std::vector<std::string> pictures = {"money_1", "money_2", "money_3", "money_5"};
  for (const std::string& picture : pictures) {
    s.mg->endMoney("0");
    EXPECT_TRUE(pile->activeSelf());
    EXPECT_EQ(pile->getComponent<engine::SpriteRenderer>()->sprite(), "MainGame/coin/" + picture);
  }
}

TEST(ShopCustomers, WithoutACustomerComponentNoWalkStarts) {
  Stand s;
  s.customer->setActive(false);
  // Removed before the first step, so the set-up also has to cope without the component.
  s.world.destroy(s.customerScript);
  s.step();
  Events events{s.log};
  s.mg->CustomerIn();
  s.mg->CustomerOut();
  EXPECT_TRUE(events.anims().empty());
}

}  // namespace

namespace {

using namespace shoptest;

TEST(ShopCustomers, ACountPastTheDaysRecordsBringsNoCustomerAndJudgesNothing) {
  Stand s;
  s.step();
  s.mg->GuestCount = 4;  // the fifth record, which no day fills
  // Resets the record, so the 0 checked after giveToGuest is a known starting value.
  s.gm->orderD[4] = game::OrderData();
  s.mg->giveToGuest();
  EXPECT_EQ(s.gm->orderD[4].result, 0);
  s.mg->endMoney("0");  // a stray payment after the last customer
  EXPECT_EQ(s.mg->GuestCount, 5);
  Events events{s.log};
  s.mg->CustomerIn();
  s.mg->giveToGuest();
  // Input is switched on so that the input flag cannot be what holds these calls back; with the
  // count at 5 there is no order to work on.
  s.mg->isInput = true;
  s.mg->selectSugar(1);
  s.mg->touchChopsticks();
  EXPECT_FALSE(contains(events.anims(), "Customer:comein"));
  EXPECT_TRUE(events.of("judged").empty());
}

}  // namespace
