// The first-day coach: a tip the first time each step of a candy comes, beside what to touch,
// gone when the step is done, never again once done (kept in the settings), back after "show
// tips again"; the sugar tip's arrows mark exactly the bins that hold the order's colour.
#include "ShopStand.h"
#include "engine/render/UIRect.h"
#include "game/deco/DecoScript.h"
#include "game/deco/GuidePosScript.h"
#include "game/frontend/PopupSetScript.h"
#include "game/shop/FirstDayCoach.h"

namespace {

using namespace shoptest;
using game::FirstDayCoach;
using Deco = game::DecoScript::DECOSTATE;

// The stand with the coach and its tip and arrows, as the day's scene holds them.
class CoachStand : public Stand {
 public:
  CoachStand() {
    GameObject* canvas = world.createObject("CoachCanvas");
    coach = world.createObject("Coach")->addComponent<FirstDayCoach>();
    coach->Tip = element("Tip", canvas);
    coach->TipText = world.createObject("Text", coach->Tip.get())->addComponent<engine::Text>();
    for (int i = 0; i < FirstDayCoach::kArrows; ++i) coach->Arrows.push_back(element("Arrow" + std::to_string(i), canvas));
    deco = world.createObject("Candy", work(9))->addComponent<game::DecoScript>();
    point = world.createObject("Point1", &deco->gameObject())->addComponent<game::GuidePosScript>();
    step();
    mg->isPause = false;
  }

  GameObject* element(const std::string& name, GameObject* parent) {
    GameObject* g = world.createObject(name, parent);
    g->addComponent<engine::UIRect>();
    g->setActive(false);
    return g;
  }
  void at(State state, const std::string& guide = "") {
    mg->gameState = state;
    mg->guideObjName = guide;
    step();
  }
  // The whole road of one candy, step by step.
  void makeOneCandy() {
    deco->decoState = Deco::NONE;
    at(State::GOODSSELECT);
    at(State::STAY, "sugar");
    at(State::SUGARIN);
    at(State::STAY, "chopsticks");
    at(State::MAKING);
    at(State::STAY, "make");
    deco->decoState = Deco::BASE;
    point->bTouch = true;  // a point of the first stage opens
    point->GuideTouchClick = false;
    at(State::DECO);
    point->bTouch = false;  // between two stages nothing waits
    step();
    deco->decoState = Deco::FINISH;
    point->bTouch = true;  // the hand-over point
    step();
    point->GuideTouchClick = true;  // touched: the candy goes while the finish plays
    step();
    at(State::GIVE);
  }
  std::vector<std::string> coachEvents(const Events& events) const {
    std::vector<std::string> out;
    for (const Json& e : events.of("coach")) out.push_back(e.value("op", "") + " " + e.value("step", ""));
    return out;
  }
  std::vector<Vec2> arrowsShown() const {
    std::vector<Vec2> out;
    for (const auto& a : coach->Arrows)
      if (a->activeSelf()) out.push_back(a->getComponent<engine::UIRect>()->anchoredPosition * 0.01f);
    return out;
  }

  FirstDayCoach* coach = nullptr;
  game::DecoScript* deco = nullptr;
  game::GuidePosScript* point = nullptr;
};

TEST(Coach, EachStepIsTippedOnceGoesWhenDoneAndIsNotTippedAgain) {
  CoachStand s;
  s.gm->orderD[0].CandyKind = 2;  // colour 1, on bin 1 at the first deal
  Events first{s.log};
  s.makeOneCandy();
  EXPECT_EQ(s.coachEvents(first), (std::vector<std::string>{
                                       "show goods", "done goods", "show sugar", "done sugar", "show chopsticks",
                                       "done chopsticks", "show spin", "done spin", "show deco", "done deco",
                                       "show handover", "done handover"}));
  EXPECT_FALSE(s.coach->Tip->activeSelf());
  for (const char* step : {"goods", "sugar", "chopsticks", "spin", "deco", "handover"})
    EXPECT_TRUE(FirstDayCoach::isDone(s.prefs, step)) << step;
  EXPECT_FALSE(FirstDayCoach::isDone(s.prefs, "reroll"));  // never met

  Events second{s.log};  // the next customer: nothing again
  s.makeOneCandy();
  EXPECT_TRUE(second.of("coach").empty());
  EXPECT_FALSE(s.coach->Tip->activeSelf());
}

TEST(Coach, TheHandOverTipGoesWithTheTouchWhileTheCandyIsStillOnItsWay) {
  CoachStand s;
  s.deco->decoState = Deco::FINISH;
  s.point->bTouch = true;
  s.at(State::DECO);
  ASSERT_EQ(s.coach->shownStep(), "handover");
  s.point->GuideTouchClick = true;  // the day is still in DECO while the finish plays
  s.step();
  EXPECT_FALSE(s.coach->Tip->activeSelf());
  EXPECT_TRUE(FirstDayCoach::isDone(s.prefs, "handover"));
}

TEST(Coach, ATipStaysWhileItsStepWaitsWithTheWordsOfThatStep) {
  CoachStand s;
  s.gm->orderD[0].CandyKind = 2;
  s.at(State::STAY, "chopsticks");
  s.run(5);  // however long the player takes
  EXPECT_TRUE(s.coach->Tip->activeSelf());
  EXPECT_EQ(s.coach->TipText->key, "coach.chopsticks");
  EXPECT_EQ(s.coach->shownStep(), "chopsticks");
  s.mg->isPause = true;  // the exit popup over the day leaves the step undone
  s.step();
  EXPECT_FALSE(FirstDayCoach::isDone(s.prefs, "chopsticks"));
}

// A player on keys or a controller is told what to press: while keys were used last the tip says
// its ".keys" words, and a touch brings the touch words back, also while the same tip stays.
TEST(Coach, TheTipSaysWhatToPressWhileKeysWereUsedLastAndWhatToTouchAfterATouch) {
  CoachStand s;
  s.gm->orderD[0].CandyKind = 15;  // any colour: the tip's words are not "coach.<step>"
  s.at(State::STAY, "make");
  EXPECT_EQ(s.coach->TipText->key, "coach.spin");
  s.pressKey(engine::Key::PadA);
  s.step();
  EXPECT_EQ(s.coach->TipText->key, "coach.spin.keys");
  s.at(State::STAY, "sugar");
  EXPECT_EQ(s.coach->TipText->key, "coach.sugar_any.keys");
  s.tapWorld({0, 9});  // a touch on nothing of the stand
  EXPECT_EQ(s.coach->TipText->key, "coach.sugar_any");
  EXPECT_EQ(s.coach->shownStep(), "sugar");
}

TEST(Coach, TheSugarTipMarksTheMatchingBinsOrTheDealAgainButton) {
  struct Case {
    int goods;
    std::vector<int> bins;  // the bins marked; 5 the deal-again button
    const char* words;
  };
  const Case cases[] = {
      {2, {1}, "coach.sugar"},                   // colour 1 is on bin 1 at the first deal
      {5, {0}, "coach.sugar"},                   // colour 0 on bin 0
      {3, {5}, "coach.reroll"},                  // colour 8 is on no bin: deal again
      {15, {0, 1, 2, 3, 4}, "coach.sugar_any"},  // any colour, the rainbow too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("goods " + std::to_string(c.goods));
    CoachStand s;
    s.gm->orderD[0].CandyKind = c.goods;
    s.at(State::STAY, "sugar");
    EXPECT_EQ(s.coach->TipText->key, c.words);
    std::vector<Vec2> expected;
    for (int bin : c.bins) expected.push_back(s.mg->SugarObject[static_cast<size_t>(bin)]->transform.position().xy());
    const std::vector<Vec2> shown = s.arrowsShown();
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_NEAR(shown[i].x, expected[i].x, 1e-4);  // over the bin
      EXPECT_GT(shown[i].y, expected[i].y + 0.8f);   // beside its symbol, not on it
    }
  }
}

// The goods panel slides away over the bins after a goods is chosen; the sugar tip waits for it
// to go rather than lie under it, and the idle hint waits with it (it would show for a moment,
// then give way to the tip). A player quicker than the panel meets the tip at a later order.
TEST(Coach, TheSugarTipAndTheIdleHintWaitForTheGoodsPanelToGo) {
  for (bool quick : {false, true}) {
    SCOPED_TRACE(quick ? "a sugar chosen while the panel slides" : "the panel goes first");
    CoachStand s;
    s.gm->orderD[0].CandyKind = 2;
    s.panel->setActive(true);  // still sliding
    s.mg->setAniAction("guide/1/sugar/");
    s.step();
    s.step();
    EXPECT_EQ(s.coach->shownStep(), "");
    EXPECT_FALSE(s.coach->Tip->activeSelf());
    EXPECT_TRUE(s.liveHints().empty());
    if (quick) {
      s.at(State::SUGARIN);
      EXPECT_FALSE(s.mg->hintsHeld);  // the next wait's hint is the day's own again
      EXPECT_FALSE(FirstDayCoach::isDone(s.prefs, "sugar"));
      continue;
    }
    s.panel->setActive(false);
    s.step();
    EXPECT_EQ(s.coach->shownStep(), "sugar");
    EXPECT_TRUE(s.liveHints().empty());
  }
}

// The day's own idle hint lays a hand over every bin on the next frame of the sugar wait. While
// the coach's arrows mark the bins to touch (or the deal-again button), that hand would point at
// the same place, or at the wrong bins: it waits until the tip has gone. Once the step is done
// the hint comes as it always did.
TEST(Coach, TheIdleSugarHintWaitsWhileTheTipPointsAndComesAsEverOnceTheStepIsDone) {
  struct Case {
    int goods;
    bool sugarDoneBefore;
    size_t hints;  // hands over the bins, however long the player waits
    const char* tip;
  };
  const Case cases[] = {
      {2, false, 0, "sugar"},   // arrows over the matching bin
      {3, false, 0, "reroll"},  // an arrow at the deal-again button
      {2, true, 5, ""},         // no tip: the hint on the next frame, as without a coach
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("goods " + std::to_string(c.goods) + (c.sugarDoneBefore ? ", sugar tipped before" : ""));
    CoachStand s;
    s.gm->orderD[0].CandyKind = c.goods;
    if (c.sugarDoneBefore) s.prefs.setInt(FirstDayCoach::doneKey("sugar"), 1);
    // The hint comes in the frame's updates; the coach, in its late update, sends it away before
    // the frame is drawn.
    s.mg->setAniAction("guide/1/sugar/");
    s.step();
    EXPECT_EQ(s.coach->shownStep(), c.tip);
    EXPECT_EQ(s.liveHints().size(), c.hints);  // a hint sent away is never drawn
    if (c.hints == 0) {
      s.run(6);
      EXPECT_TRUE(s.liveHints().empty());
    }
  }
}

TEST(Coach, DealingAgainIsTheDealAgainStepAndTheSugarTipFollows) {
  CoachStand s;
  s.gm->orderD[0].CandyKind = 3;  // colour 8: not in the first deal
  Events events{s.log};
  s.at(State::STAY, "sugar");
  ASSERT_EQ(s.coach->shownStep(), "reroll");
  // Deals until colour 8 is on a bin (the deal is random); each deal finishes the reroll step.
  for (int deal = 0; deal < 50 && s.coach->shownStep() != "sugar"; ++deal) {
    s.mg->btnColorRandom();
    s.step();
  }
  ASSERT_EQ(s.coach->shownStep(), "sugar");
  EXPECT_TRUE(FirstDayCoach::isDone(s.prefs, "reroll"));
  EXPECT_FALSE(FirstDayCoach::isDone(s.prefs, "sugar"));
  const auto log = s.coachEvents(events);
  EXPECT_EQ(std::count(log.begin(), log.end(), "show reroll"), 1);
}

TEST(Coach, ShowTipsAgainInTheSettingsBringsEveryTipBack) {
  engine::KeyValueStore kept;
  {
    CoachStand s;
    s.gm->orderD[0].CandyKind = 2;
    s.makeOneCandy();
    auto* settings = s.world.createObject("PopupSet")->addComponent<game::PopupSetScript>();
    settings->btnTipsAgain();
    for (const char* step : FirstDayCoach::kSteps) EXPECT_FALSE(FirstDayCoach::isDone(s.prefs, step)) << step;
    kept = s.prefs;
  }
  CoachStand next;  // the next day, with the settings of this one
  next.prefs = kept;
  next.gm->orderD[0].CandyKind = 2;
  Events events{next.log};
  next.at(State::GOODSSELECT);
  EXPECT_EQ(next.coachEvents(events), std::vector<std::string>{"show goods"});
}

TEST(Coach, AStepDoneInAnEarlierRunIsNotTipped) {
  engine::KeyValueStore kept;
  {
    CoachStand s;
    s.gm->orderD[0].CandyKind = 2;
    s.makeOneCandy();
    kept = s.prefs;
  }
  CoachStand next;
  next.prefs = kept;
  next.gm->orderD[0].CandyKind = 2;
  Events events{next.log};
  next.makeOneCandy();
  EXPECT_TRUE(events.of("coach").empty());
}

}  // namespace
