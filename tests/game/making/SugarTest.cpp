// The sugar bins and their colours, the scoop paddle's pictures, the re-deal sparkle and the
// drawing-order shift the touchable objects share.
#include "../shop/ShopStand.h"
#include "game/making/SugarEffectScript.h"

namespace {

using namespace shoptest;
using game::SugarScript;

struct Look {
  std::string picture;
  engine::Color tint;
};
Look lookOf(const engine::Handle<GameObject>& g) {
  const auto* r = g->getComponent<engine::SpriteRenderer>();
  return {r->sprite(), r->color};
}

TEST(SugarColours, PlainSugarFillsEverySlotWithItsColourAndDrawsItsMark) {
  for (int colour : {0, 5, 10}) {
    SCOPED_TRACE(colour);
    Stand s;
    SugarScript* sugar = s.sugar(1);
    sugar->setSugarKind(0, 0);
    sugar->setColor(colour);
    EXPECT_EQ(sugar->SugarColorIdxs, (std::array<int, 6>{colour, colour, colour, colour, colour, colour}));
    EXPECT_EQ(sugar->SugarSubKind, colour);
    const engine::Color candy = s.gm->getsomcolorColor(colour);
    const engine::Color line = s.gm->getsomlineColor(colour);
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(sugar->getColor(slot), candy);
    EXPECT_EQ(sugar->getLineColor(), line);
    EXPECT_EQ(sugar->getColorIdx(), colour);
    EXPECT_EQ(lookOf(sugar->ImageSugar).picture, "MainGame/sugar/sugar1");
    EXPECT_EQ(lookOf(sugar->ImageSugar).tint, candy);
    EXPECT_EQ(lookOf(sugar->ImageSugarLine).picture, "MainGame/sugar/sugar1line");
    EXPECT_EQ(lookOf(sugar->ImageSugarLine).tint, line);
    EXPECT_EQ(lookOf(sugar->ImageMarkBG).picture, "MainGame/sugar/sugarmarkbg");
    EXPECT_EQ(lookOf(sugar->ImageMarkBG).tint, candy);
    EXPECT_EQ(lookOf(sugar->ImageMark).picture, "MainGame/sugar/sugarMark" + std::to_string(colour + 1));
  }
}

TEST(SugarColours, RainbowPatternsGiveTheirBandsAndTheRainbowLook) {
  struct Row {
    int pattern;
    std::array<int, 6> codes;
  };
  const std::vector<Row> rows = {{1, {20, 21, 22, 23, 24, 25}}, {2, {20, 20, 24, 24, 21, 21}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pattern);
    Stand s;
    SugarScript* sugar = s.sugar(4);
    sugar->ImageMark->setActive(false);
    sugar->ImageMark->getComponent<engine::SpriteRenderer>()->color = {0.5f, 0.5f, 0.5f, 1};
    sugar->setSugarKind(1, row.pattern);
    sugar->setColor(7);  // not used by rainbow sugar
    EXPECT_EQ(sugar->SugarColorIdxs, row.codes);
    for (int slot = 0; slot < 6; ++slot)
      EXPECT_EQ(sugar->getColor(slot), s.gm->getRainbowColor(row.codes[static_cast<size_t>(slot)] - 20));
    EXPECT_EQ(sugar->getLineColor(), s.gm->getRainbowline());
    EXPECT_EQ(sugar->getColorIdx(), -1);
    EXPECT_EQ(lookOf(sugar->ImageSugar).picture, "MainGame/sugar/sugar1_rainbow");
    EXPECT_EQ(lookOf(sugar->ImageSugarLine).picture, "MainGame/sugar/sugar1line_rainbow");
    EXPECT_EQ(lookOf(sugar->ImageMarkBG).picture, "MainGame/sugar/sugarmarkbg_rainbow");
    EXPECT_EQ(lookOf(sugar->ImageSugar).tint, engine::Color::white());
    EXPECT_TRUE(sugar->ImageMark->activeSelf());
    EXPECT_EQ(lookOf(sugar->ImageMark).picture, "MainGame/sugar/sugarMark12");
    EXPECT_EQ(lookOf(sugar->ImageMark).tint, (engine::Color{0.5f, 0.5f, 0.5f, 1}));  // left as it was
  }
}

TEST(SugarColours, RainbowPatternZeroDrawsPlainColoursBelowTen) {
  Stand s;
  SugarScript* sugar = s.sugar(4);
  for (int round = 0; round < 20; ++round) {
    sugar->setSugarKind(1, 0);
    sugar->setColor(0);
    for (int code : sugar->SugarColorIdxs) {
      EXPECT_GE(code, 0);
      EXPECT_LE(code, 9);
    }
    EXPECT_EQ(sugar->getColor(0), s.gm->getsomcolorColor(sugar->SugarColorIdxs[0]));
  }
}

TEST(SugarColours, AnotherKindIsNeverDrawnAndAnswersTheDefaults) {
  Stand s;
  SugarScript* sugar = s.sugar(0);
  sugar->setSugarKind(0, 0);
  sugar->setColor(3);
  const Look before = lookOf(sugar->ImageSugar);
  sugar->setSugarKind(2, 1);
  sugar->setColor(6);
  EXPECT_EQ(sugar->SugarColorIdxs[0], 3);
  EXPECT_EQ(lookOf(sugar->ImageSugar).picture, before.picture);
  EXPECT_EQ(lookOf(sugar->ImageSugar).tint, before.tint);
  EXPECT_EQ(sugar->getLineColor(), engine::Color::black());
  EXPECT_EQ(sugar->getColorIdx(), 0);
  EXPECT_EQ(sugar->getSugarKind(), 2);
}

TEST(SugarColours, MissingSpritesAreSkipped) {
  Stand s;
  SugarScript* sugar = s.sugar(2);
  sugar->ImageSugar = nullptr;
  sugar->ImageMark = nullptr;
  sugar->setColor(4);
  sugar->setSugarKind(1, 1);
  sugar->setColor(0);
  EXPECT_EQ(lookOf(sugar->ImageSugarLine).picture, "MainGame/sugar/sugar1line_rainbow");
}

TEST(SugarTouch, ABinReactsToATouchOnItsNameOnlyWhileTheDayWaitsForASugar) {
  Stand s;
  s.arrive();
  s.mg->selectCandy(0, 0);
  s.mg->guideObjName = "chopsticks";
  s.tapWorld(Stand::binAt(1));
  EXPECT_EQ(s.mg->gameState, State::STAY);
  s.mg->guideObjName = "sugar";
  // Another object of the same name elsewhere hands its touches to the bin.
  GameObject* twin = s.world.createObject("Sugar1");
  twin->transform.localPosition = {0, 7, 0};
  s.box(twin);
  s.tapWorld({0, 7});
  EXPECT_EQ(s.mg->gameState, State::SUGARIN);
  EXPECT_EQ(s.mg->curSugar, 1);
}

// Bins and the chopsticks share one touch handling; the bins show it.
TEST(SugarTouch, WhileTheDayRestsOrTheInterfaceTookThePressNoBinReacts) {
  const std::vector<std::pair<const char*, std::function<void(Stand&)>>> rests = {
      {"paused", [](Stand& s) { s.mg->isPause = true; }},
      {"its popup open", [](Stand& s) { s.popup->setActive(true); }},
      {"the press taken by the interface",
       [](Stand& s) { s.runtime.hooks.input.push_back([&s](engine::World&) { s.input.claimPointer(); }); }},
  };
  for (const auto& [what, rest] : rests) {
    Stand s;
    s.arrive();
    s.mg->selectCandy(0, 0);
    s.step();
    rest(s);
    s.tapWorld(Stand::binAt(1));
    EXPECT_EQ(s.mg->gameState, State::STAY) << what;
  }
}

TEST(SugarTouch, WithoutTheDaysControllerTouchesAndMessagesAreIgnored) {
  ShopWorld w;
  GameObject* bin = w.world.createObject("Sugar0");
  w.box(bin);
  auto* sugar = bin->addComponent<SugarScript>();
  sugar->objKind = "Sugar";
  sugar->objIndex = "0";
  w.step();
  EXPECT_FALSE(sugar->mg);
  w.tapWorld({0, 0});
  sugar->setActionInfo("aniend");
}

TEST(SugarMessages, AnimationEventsReachTheDayAndPlayTheBinsOwnStates) {
  Stand s;
  s.step();
  EXPECT_EQ(s.mg->SugarObject[5]->sendMessage("setActionInfo", "aniend"), 1);
  EXPECT_FALSE(s.mg->isPause);
  Events events{s.log};
  s.sugar(5)->setPlayAni("press", 2.0f);
  EXPECT_EQ(events.anims(), std::vector<std::string>{"Sugar5:press"});
  EXPECT_EQ(s.mg->SugarObject[5]->getComponent<engine::Animator>()->speed, 2.0f);
  s.sugar(0)->setPlayAni("press");  // no keyframe animation
  s.sugar(0)->setStopAni();
  EXPECT_EQ(events.anims().size(), 1u);
}

TEST(SugarOrder, AShiftMovesEverySpriteBelowOnceAndTwoShiftsAddUp) {
  ShopWorld w;
  GameObject* top = w.sprite("Top", nullptr, {}, 5);
  GameObject* a = w.sprite("A", top, {}, 1);
  GameObject* b = w.sprite("B", a, {}, 2);
  GameObject* plain = w.world.createObject("Plain", top);
  GameObject* c = w.sprite("C", plain, {}, 3);
  auto order = [](GameObject* g) { return g->getComponent<engine::SpriteRenderer>()->sortingOrder; };
  GameObject* holder = w.world.createObject("Holder");
  holder->addComponent<SugarScript>()->setOrder(top, -24);
  EXPECT_EQ(order(top), 5);  // not the object itself
  EXPECT_EQ(order(a), -23);
  EXPECT_EQ(order(b), -22);
  EXPECT_EQ(order(c), -21);
  holder->addComponent<game::BaseObjectScript>()->setOrder(top, 24);
  EXPECT_EQ(order(a), 1);
  EXPECT_EQ(order(b), 2);
  EXPECT_EQ(order(c), 3);
}

TEST(SugarEffect, TheSparklePlaysAndRemovesItselfAtTheEndOfItsState) {
  Stand s;
  GameObject* sparkle = engine::instantiate(s.mg->guidePrefabs[3], nullptr, Vec3{1, 2, 0});
  engine::Handle<GameObject> kept(sparkle);
  Events events{s.log};
  sparkle->getComponent<game::SugarEffectScript>()->startAni();
  EXPECT_EQ(events.anims(), std::vector<std::string>{"Sparkle:effect1"});
  s.run(0.4);
  EXPECT_TRUE(kept);
  s.run(0.2);
  EXPECT_FALSE(kept);
}

TEST(PaddleScript, PicturesFollowTheTableAndChangeOnlyWithTheKind) {
  struct Row {
    int part;
    std::string plain, plainLine, rainbow, rainbowLine;
  };
  const std::vector<Row> rows = {
      {0, "pad_Ssom1", "pad_Ssomline", "pad_SsomRW", "pad_SsomRWline"},
      {1, "pad_Ssom1_2", "pad_Ssomline_2", "pad_SsomRW_2", "pad_SsomRWline_2"},
      {2, "pad_Ssom1_3", "pad_Ssomline_3", "pad_SsomRW_3", "pad_SsomRWline_3"},
      {3, "pad_Ssom1_4", "pad_Ssomline_4", "pad_SsomRW_4", "pad_SsomRWline_4"},
  };
  Stand s;
  auto* pad = s.paddle->getComponent<game::PaddleScript>();
  auto part = [&](int p) { return engine::Handle<GameObject>(s.paddle->findChild(game::PaddleScript::partName(p))); };
  auto line = [&](int p) { return engine::Handle<GameObject>(part(p)->findChild("ImageLine")); };

  pad->setColor(0, 3);  // the first plain sugar keeps the scene's pictures and only tints
  EXPECT_EQ(lookOf(part(0)).picture, "");
  EXPECT_EQ(lookOf(part(0)).tint, s.gm->getsomcolorColor(3));
  EXPECT_EQ(lookOf(line(0)).tint, s.gm->getsomlineColor(3));

  pad->setColor(1, -1);
  for (const Row& row : rows) {
    EXPECT_EQ(lookOf(part(row.part)).picture, "MainGame/Paddle/" + row.rainbow);
    EXPECT_EQ(lookOf(line(row.part)).picture, "MainGame/Paddle/" + row.rainbowLine);
    EXPECT_EQ(lookOf(part(row.part)).tint, engine::Color::white());
  }
  // Rainbow again: nothing is redrawn.
  part(2)->getComponent<engine::SpriteRenderer>()->setSprite("marker");
  pad->setColor(1, -1);
  EXPECT_EQ(lookOf(part(2)).picture, "marker");

  pad->setColor(0, 6);
  for (const Row& row : rows) {
    EXPECT_EQ(lookOf(part(row.part)).picture, "MainGame/Paddle/" + row.plain);
    EXPECT_EQ(lookOf(line(row.part)).picture, "MainGame/Paddle/" + row.plainLine);
    EXPECT_EQ(lookOf(part(row.part)).tint, s.gm->getsomcolorColor(6));
    EXPECT_EQ(lookOf(line(row.part)).tint, s.gm->getsomlineColor(6));
  }
  // Plain again: only retinted.
  part(1)->getComponent<engine::SpriteRenderer>()->setSprite("marker");
  pad->setColor(0, 9);
  EXPECT_EQ(lookOf(part(1)).picture, "marker");
  EXPECT_EQ(lookOf(part(1)).tint, s.gm->getsomcolorColor(9));

  pad->setColor(5, 2);  // another kind draws nothing but is remembered
  EXPECT_EQ(pad->SugarKind, 5);
  EXPECT_EQ(lookOf(part(1)).tint, s.gm->getsomcolorColor(9));
}

TEST(PaddleScript, MissingPartsAndOutlinesAreSkipped) {
  ShopWorld w;
  GameObject* paddle = w.world.createObject("Paddle");
  GameObject* only = w.sprite("ImagePaddleSSom2", w.world.createObject("Deep", paddle));
  auto* pad = paddle->addComponent<game::PaddleScript>();
  pad->setColor(1, 0);
  EXPECT_EQ(lookOf(only).picture, "MainGame/Paddle/pad_SsomRW_3");
}

}  // namespace
