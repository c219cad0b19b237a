// The customer: dressing the figure, the order bubble, the walks and their reports, the candy
// in its hand.
#include "ShopStand.h"
#include "game/shop/OrderColorMark.h"

namespace {

using namespace shoptest;
using game::CustomerScript;

TEST(CustomerLook, SkinsAreNamedAfterTheKindInTwoDigits) {
  const std::vector<std::pair<int, std::string>> rows = {{1, "character01"}, {3, "character03"}, {8, "character08"}, {12, "character12"}};
  for (const auto& [kind, skin] : rows) EXPECT_EQ(CustomerScript::skinName(kind), skin);
  Stand s;
  GameObject* hand = s.world.createObject("ImageHand", s.customerScript->handObject.get());
  hand->addComponent<engine::SpriteRenderer>();
  for (int kind : {8, 2}) {
    s.customerScript->SetCustomer(kind);
    EXPECT_EQ(s.customerScript->guestChar->skinName(), CustomerScript::skinName(kind));
    EXPECT_EQ(s.customerScript->guestChar->currentAnimation(0), "idle");
    EXPECT_EQ(hand->getComponent<engine::SpriteRenderer>()->sprite(), "Characters/" + CustomerScript::skinName(kind) + "/hand")
        << "the hand on the counter is the customer's own";
  }
}

TEST(CustomerLook, TheBubbleShowsTheGoodsWithoutLeadingZeros) {
  Stand s;
  GameObject* picture = s.customerScript->orderObject->findChild("ImageCottonCandy");
  for (int goods : {7, 12}) {
    s.customerScript->SetOrder(goods);
    EXPECT_EQ(picture->getComponent<engine::SpriteRenderer>()->sprite(), "MainGame/Bsom2/Bsom" + std::to_string(goods));
  }
  s.customerScript->orderObject = s.customerScript->handObject;  // no picture below: the walk goes on
  s.customerScript->SetOrder(3);
}

// The bubble's colour mark is the mark a bin dealt that colour wears, in that colour; for every
// goods of the table, and none for the goods that take any colour.
TEST(CustomerLook, TheBubbleShowsTheMarkOfTheBinWhoseSugarTheOrderNeeds) {
  Stand s;
  s.step();
  GameObject* markObject = s.world.createObject("ColorMark", s.customerScript->orderObject.get());
  auto* mark = markObject->addComponent<game::OrderColorMark>();
  mark->ImageMarkBG = s.sprite("MarkBG", markObject);
  mark->ImageMark = s.sprite("Mark", markObject);
  game::SugarScript* bin = s.sugar(0);
  const auto picture = [](GameObject* g) { return g->getComponent<engine::SpriteRenderer>()->sprite(); };
  const auto tint = [](GameObject* g) { return g->getComponent<engine::SpriteRenderer>()->color; };
  for (int goods = 1; goods <= game::GameManager::kGoodsCount; ++goods) {
    SCOPED_TRACE("goods " + std::to_string(goods));
    s.customerScript->SetOrder(goods);
    const int wanted = s.gm->getOrderColor(goods - 1);
    EXPECT_EQ(mark->shownColour(), wanted);
    EXPECT_EQ(markObject->activeSelf(), wanted >= 0);
    if (wanted < 0) continue;
    bin->setSugarKind(game::SugarScript::kPlain, 0);
    bin->setColor(wanted);
    EXPECT_EQ(picture(mark->ImageMark.get()), picture(bin->ImageMark.get()));
    EXPECT_EQ(picture(mark->ImageMarkBG.get()), picture(bin->ImageMarkBG.get()));
    EXPECT_EQ(tint(mark->ImageMarkBG.get()), tint(bin->ImageMarkBG.get()));
  }
  s.customerScript->SetOrder(0);  // not a goods: no mark
  EXPECT_FALSE(markObject->activeSelf());
}

TEST(CustomerWalk, EachWalkReportsItsOwnEndWhateverItsSpeed) {
  Stand s;
  std::vector<int> reports;
  s.customerScript->SetCloseCallback([&reports](int v) { reports.push_back(v); });
  s.customerScript->startWalk(-7.5f);
  EXPECT_EQ(s.customerScript->getState(), 0);
  s.run(0.9);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(s.customerScript->orderObject->activeSelf());
  s.run(0.2);
  EXPECT_EQ(reports, std::vector<int>{0});
  EXPECT_TRUE(s.customerScript->orderObject->activeSelf());
  EXPECT_TRUE(s.customerScript->handObject->activeSelf());
  EXPECT_EQ(s.customerScript->guestChar->currentAnimation(0), "wait");

  s.customerScript->HideOrderObject();
  EXPECT_FALSE(s.customerScript->orderObject->activeSelf());
  EXPECT_FALSE(s.customerScript->handObject->activeSelf());
  s.customerScript->endWalk(1000);
  EXPECT_EQ(s.customerScript->getState(), 1);
  s.run(1.1);
  EXPECT_EQ(reports, (std::vector<int>{0, 1}));
}

TEST(CustomerWalk, WithoutACallbackOrKeyframeAnimationNothingBreaks) {
  Stand s;
  s.customerScript->endComein();
  s.customerScript->endComeOut();
  s.world.destroy(s.customer->getComponent<engine::Animator>());
  s.step();
  Events events{s.log};
  s.customerScript->startWalk(1);
  s.run(2);
  EXPECT_TRUE(events.anims().empty());
}

TEST(CustomerHand, TheServedCandyIsTheKindMadeAndTheNextWalkInTakesItAway) {
  Stand s;
  s.gm->orderD[2].MakeKind = 10;
  s.customerScript->goodObject->setActive(false);
  s.customerScript->setGood(2);
  GameObject* hand = s.customerScript->goodObject.get();
  EXPECT_TRUE(hand->activeSelf());
  ASSERT_EQ(hand->childCount(), 1u);
  EXPECT_EQ(hand->child(0)->name, "Candy10");
  EXPECT_EQ(hand->child(0)->transform.localPosition, (Vec3{0, 0, 0}));

  s.customerScript->startWalk(1);
  EXPECT_FALSE(hand->activeSelf());
  s.step();
  EXPECT_EQ(hand->childCount(), 0u);
}

TEST(CustomerHand, GiveEndPutsTheDecoratedCandyInTheHandAndStartsThePayment) {
  Stand s;
  s.arrive();
  s.mg->selectCandy(10, 4);
  s.mg->selectSugar(0);
  s.mg->touchChopsticks();
  s.mg->makeEnd();
  Events events{s.log};
  s.mg->giveEnd();
  EXPECT_EQ(s.mg->gameState, State::GIVE);
  s.step();
  EXPECT_EQ(s.work(9)->childCount(), 0u);
  ASSERT_EQ(s.customerScript->goodObject->childCount(), 1u);
  EXPECT_EQ(s.customerScript->goodObject->child(0)->name, "Candy10");
  EXPECT_TRUE(contains(events.played(), "snd02"));
  const auto anims = events.anims();
  EXPECT_TRUE(contains(anims, "Money:coin1") || contains(anims, "Money:coin2"));
}

// The first order of a started day, made as candy kind `made` with a sugar of colour `colour`.
game::OrderData& madeFor(Stand& s, int goods, int made, int colour) {
  s.step();
  game::OrderData& order = s.gm->orderD[0];
  order.CandyKind = goods;
  order.MakeKind = made;
  order.SugarSubKind = colour;
  return order;
}

TEST(CustomerHand, TheCustomerReactsToWhetherTheCandyMatchesTheOrder) {
  struct Row {
    int goods, made, colour;  // colour index of the sugar used, -1 rainbow
    bool match;
  };
  const std::vector<Row> rows = {
      {5, 10, 0, true},   {5, 10, 6, false}, {5, 10, -1, false},  // goods 5 wants kind 10 in colour 0
      {15, 10, -1, true}, {16, 4, 3, true},  {16, 0, 3, false},   // goods 15 and 16: any colour
      {2, 0, 1, true},    {9, 0, 1, false},                       // goods 2 and 9 are both kind 0
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("goods " + std::to_string(row.goods));
    Stand s;
    game::OrderData& order = madeFor(s, row.goods, row.made, row.colour);
    s.customerScript->orderObject->setActive(true);
    Events events{s.log};
    s.mg->giveToGuest();
    EXPECT_EQ(order.result, row.match ? 1 : 0);
    EXPECT_EQ(s.customerScript->guestChar->currentAnimation(0), row.match ? "result02" : "result01");
    EXPECT_FALSE(s.customerScript->orderObject->activeSelf());
    EXPECT_TRUE(contains(events.played(), "snd06"));
    ASSERT_EQ(events.of("judged").size(), 1u);
    EXPECT_EQ(events.of("judged")[0]["result"], order.result);
  }
}

TEST(CustomerHand, ARightAndAWrongCandyDifferInSoundMarkAndRecordButArePaidAlike) {
  struct Row {
    int goods, made, colour;
    bool right;
    const char* reason;
  };
  const Row rows[] = {
      {5, 10, 0, true, ""},         // kind 10 in colour 0, as ordered
      {5, 10, 6, false, "colour"},  // the right kind in another colour
      {5, 0, 0, false, "kind"},     // the right colour on another kind
      {15, 10, -1, true, ""},       // any colour, rainbow too
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("goods " + std::to_string(row.goods) + " made " + std::to_string(row.made));
    Stand s;
    madeFor(s, row.goods, row.made, row.colour);
    Events events{s.log};
    s.mg->giveToGuest();
    EXPECT_EQ(contains(events.played(), "miss"), !row.right);
    ASSERT_EQ(events.of("verdict").size(), 1u);
    EXPECT_EQ(events.of("verdict")[0]["right"], row.right);
    EXPECT_EQ(events.of("verdict")[0]["reason"], row.reason);
    EXPECT_EQ(s.verdict->ImageRight->activeSelf(), row.right);
    EXPECT_EQ(s.verdict->ImageWrong->activeSelf(), !row.right);
    s.mg->giveEnd();  // the payment starts the same way for both
    EXPECT_TRUE(contains(events.played(), "snd02"));
    s.run(s.verdict->showSeconds + 0.1);
    EXPECT_FALSE(s.verdict->ImageRight->activeSelf());
    EXPECT_FALSE(s.verdict->ImageWrong->activeSelf());
  }
}

}  // namespace
