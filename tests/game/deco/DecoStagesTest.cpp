// The decoration stages of a candy template: the order of the stages, what each shows and
// hides, the colours, the finished look of display copies, and the template's action messages.
#include "DecoStand.h"

namespace {

using namespace decotest;

// What the stand must look like after one advance. `index` is compared with SubIndex, which starts
// again at 0 for each state, so "Modify2" is MODEFY with index 1. `visible` must follow the
// template order used by visibleStages, since the two lists are compared element by element.
struct Step {
  State state;
  int index;
  std::string stage;
  std::vector<std::string> visible;
};

TEST(DecoStages, NextDecoFollowsTheStageTable) {
  struct Row {
    std::string name;
    Shape shape;
    std::vector<Step> steps;  // after startDeco, then after each NextDeco
  };
  // The numbers in a Shape count positions, one entry per stage: `.modify = {1, 1}` means two
  // reshaping stages with one position each, not one stage with two. The step list then needs an
  // entry for the start and one for every NextDeco up to the finish.
  const std::vector<Row> rows = {
      {"nothing but the base goes straight to the finish", Shape{}, {{State::FINISH, 0, "Finish", {"Finish"}}}},
      {"two reshapings replace the base and each other",
       Shape{.modify = {1, 1}},
       {{State::BASE, 0, "Base", {"Base"}},
        {State::MODEFY, 0, "Modify1", {"Modify1"}},
        {State::MODEFY, 1, "Modify2", {"Modify2"}},
        {State::FINISH, 0, "Finish", {"Finish"}}}},
      {"the last reshaping stays under the decoration",
       Shape{.modify = {1, 1}, .deco = {1}},
       {{State::BASE, 0, "Base", {"Base"}},
        {State::MODEFY, 0, "Modify1", {"Modify1"}},
        {State::MODEFY, 1, "Modify2", {"Modify2"}},
        {State::DECO, 0, "Deco1", {"Modify2", "Deco1"}},
        {State::FINISH, 0, "Finish", {"Finish"}}}},
      {"two decorations pile up on the base and end in the finish",
       Shape{.deco = {1, 1}},
       {{State::BASE, 0, "Base", {"Base"}},
        {State::DECO, 0, "Deco1", {"Base", "Deco1"}},
        {State::DECO, 1, "Deco2", {"Base", "Deco1", "Deco2"}},
        {State::FINISH, 0, "Finish", {"Finish"}}}},
      {"toppings pile up on the base",
       Shape{.topping = {1, 1}},
       {{State::BASE, 0, "Base", {"Base"}},
        {State::TOPPING, 0, "Topping1", {"Base", "Topping1"}},
        {State::TOPPING, 1, "Topping2", {"Base", "Topping1", "Topping2"}},
        {State::FINISH, 0, "Finish", {"Finish"}}}},
      {"one stage of each kind",
       Shape{.modify = {1}, .deco = {1}, .topping = {1}},
       {{State::BASE, 0, "Base", {"Base"}},
        {State::MODEFY, 0, "Modify1", {"Modify1"}},
        {State::DECO, 0, "Deco1", {"Modify1", "Deco1"}},
        {State::TOPPING, 0, "Topping1", {"Modify1", "Deco1", "Topping1"}},
        {State::FINISH, 0, "Finish", {"Finish"}}}},
      {"a reshaping followed by a topping",
       Shape{.modify = {1}, .topping = {1}},
       {{State::BASE, 0, "Base", {"Base"}},
        {State::MODEFY, 0, "Modify1", {"Modify1"}},
        {State::TOPPING, 0, "Topping1", {"Modify1", "Topping1"}},
        {State::FINISH, 0, "Finish", {"Finish"}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DecoStand s;
    // The journal has to exist before the start. In the first row startDeco itself already enters
    // the finish, so a later journal would miss its "snd10".
    Events events{s.log};
    ASSERT_NE(s.start(row.shape), nullptr);
    for (size_t i = 0; i < row.steps.size(); ++i) {
      SCOPED_TRACE(i);
      // Step 0 is the situation startDeco leaves behind, so the first NextDeco belongs to step 1.
      // Positions are not touched here; the stages are advanced by the call alone.
      if (i > 0) s.deco->NextDeco();
      const Step& want = row.steps[i];
      EXPECT_EQ(s.deco->getState(), want.state);
      EXPECT_EQ(s.deco->SubIndex, want.index);
      // Must be an ASSERT: the next check reads the name through this reference. A failure ends
      // the whole test, including the rows still to come.
      ASSERT_TRUE(s.deco->curGameObject);
      EXPECT_EQ(s.deco->curGameObject->name, want.stage);
      EXPECT_EQ(s.visibleStages(row.shape), want.visible);
      EXPECT_EQ(s.deco->decoSubState, Sub::GUIDE);
    }
    // Entering the finish plays "snd10" once; there is no stage after it.
    EXPECT_EQ(events.played(), std::vector<std::string>{"snd10"});
    // One call more than the row has stages. State and object must stay, but the finish's position
    // is closed by it.
    s.deco->NextDeco();
    EXPECT_EQ(s.deco->getState(), State::FINISH);
    EXPECT_EQ(s.deco->curGameObject->name, "Finish");
    EXPECT_FALSE(s.pos("FinishPos1")->bTouch);
  }
}

TEST(DecoStages, NextDecoBeforeTheStartChangesNothing) {
  DecoStand s;
  // Only placed, without startDeco, so the state is still NONE and all stages are inactive as the
  // template writes them.
  s.place(Shape{.deco = {1}});
  s.deco->NextDeco();
  EXPECT_EQ(s.deco->getState(), State::NONE);
  EXPECT_FALSE(s.deco->curGameObject);
  EXPECT_TRUE(s.visibleStages(Shape{.deco = {1}}).empty());
}

TEST(DecoStages, AStageOpensItsPositionsAndShowsItsPictureAndLeavingClosesThem) {
  DecoStand s;
  s.start(Shape{.base = 2, .deco = {3}});
  EXPECT_EQ(s.deco->curGuideCount, 2);
  for (const char* name : {"BasePos1", "BasePos2"}) {
    EXPECT_TRUE(s.pos(name)->bTouch) << name;
    EXPECT_TRUE(s.object(name)->activeSelf()) << name;
  }
  // Deliberately set to values a fresh stage does not have, so that the checks at the end can pass
  // only if NextDeco resets both.
  s.deco->bGuideIng = true;
  s.deco->DelayTime = 0;
  s.deco->NextDeco();

  for (const char* name : {"BasePos1", "BasePos2"}) {
    // The base stays visible under a decoration, so hiding the stage object would not be enough:
    // each position has to be closed and deactivated itself. That is why activeSelf is checked
    // here.
    EXPECT_FALSE(s.pos(name)->bTouch) << name;
    EXPECT_FALSE(s.object(name)->activeSelf()) << name;
  }
  for (const char* name : {"Deco1Pos1", "Deco1Pos2", "Deco1Pos3"}) {
    EXPECT_TRUE(s.pos(name)->bTouch) << name;
    // activeInHierarchy also demands that the stage and its "Guide" object are active, which a
    // position needs in order to appear at all.
    EXPECT_TRUE(s.object(name)->activeInHierarchy()) << name;
  }
  EXPECT_EQ(s.deco->curGuideCount, 3);
  EXPECT_TRUE(s.object("Deco1")->findChild("Image1")->activeSelf());
  // The new stage's guides show on its first frame.
  EXPECT_FALSE(s.deco->bGuideIng);
  EXPECT_EQ(s.deco->DelayTime, s.deco->maxDelayTime);
}

TEST(DecoStages, StagesWithoutPositionsAreLeftOrWaitQuietly) {
  {
    // A base without positions is skipped at once.
    DecoStand s;
    // startDeco goes on to Deco1 without a NextDeco from the test. The skipped base is still
    // shown, because the decoration lies on top of it.
    s.start(Shape{.base = 0, .deco = {2}});
    EXPECT_EQ(s.deco->getState(), State::DECO);
    EXPECT_EQ(s.deco->curGuideCount, 2);
    EXPECT_EQ(s.visibleStages(Shape{.base = 0, .deco = {2}}), (std::vector<std::string>{"Base", "Deco1"}));
  }
  {
    // A finish without positions shows nothing and waits for nothing.
    DecoStand s;
    // With no positions in the base or the finish, the start runs straight through to FINISH. The
    // ten seconds after it give a guide effect ample time to appear, if one were to.
    s.start(Shape{.base = 0, .finish = 0});
    s.run(10);
    EXPECT_EQ(s.deco->getState(), State::FINISH);
    EXPECT_EQ(s.liveEffects(), 0);
    EXPECT_FALSE(s.deco->checkGuiding());
  }
  {
    // An object without a guide set counts as a stage without positions.
    DecoStand s;
    GameObject* bare = s.world.createObject("Bare");
    EXPECT_EQ(DecoScript::getGuideObject(bare), nullptr);
    EXPECT_EQ(DecoScript::getGuideObjectCount(bare), 0);
    EXPECT_EQ(DecoScript::getGuidePosObject(bare, 0), nullptr);
    // These two calls return nothing to compare. They must simply get through an object without a
    // GuideScript, and the count after them shows that no effect was created.
    DecoScript::setGuidePosTouch(bare, true);
    DecoScript::runGuide(bare);
    EXPECT_EQ(s.liveEffects(), 0);
  }
}

TEST(DecoStages, TouchingThroughEveryStageDecoratesAndHandsTheCandyOver) {
  DecoStand s;
  const Shape shape{.modify = {1}, .deco = {2}, .topping = {1}};
  Events events{s.log};
  s.start(shape);
  const std::vector<State> stages = {State::BASE, State::MODEFY, State::DECO, State::TOPPING};
  for (State want : stages) {
    ASSERT_EQ(s.deco->getState(), want);
    // Touches all positions of the stage, then runs 0.6 s. The position states last 0.5 s and send
    // "guideend/<n>" at their end, so the last message arrives within that time and moves the
    // candy to the next stage.
    s.completeStage();
  }
  ASSERT_EQ(s.deco->getState(), State::FINISH);
  // Each touch played its position's state on the layer of its last digit.
  for (const char* anim : {"Candy:BasePos1@0", "Candy:Modify1Pos1@0", "Candy:Deco1Pos1@0", "Candy:Deco1Pos2@1",
                           "Candy:Topping1Pos1@0"})
    EXPECT_EQ(count(events.anims(), anim), 1) << anim;

  s.touch("FinishPos1");
  // The touch on the finish starts the state "Finish", not one named after the position, although
  // the template has a "FinishPos1" state as well.
  EXPECT_EQ(count(events.anims(), "Candy:Finish@0"), 1);
  EXPECT_EQ(s.deco->decoSubState, Sub::RUN);
  // "Finish" ends with func/giveend: the day removes the candy and goes on with the payment.
  s.run(1.1);
  EXPECT_EQ(s.mg->gameState, game::MainGameScript::GAMESTATE::GIVE);
  EXPECT_EQ(s.holder->childCount(), 0u);
  // Five touches precede the finish but only four sounds come before "snd10", so one touch is
  // silent. The two "snd03" belong to the two positions of Deco1; "snd06" and "snd02" follow after
  // the finish was entered.
  EXPECT_EQ(events.played(),
            (std::vector<std::string>{"snd08", "snd03", "snd03", "snd16", "snd10", "snd06", "snd02"}));
}

TEST(DecoStages, AStageEndsOnlyWhenEveryPositionsAnimationHasEnded) {
  DecoStand s;
  s.start(Shape{.deco = {2}});
  s.completeStage();
  ASSERT_EQ(s.deco->getState(), State::DECO);
  // Created after the base is done, so the sounds and states of the base are not in the lists
  // below.
  Events events{s.log};
  // The same position twice: its sound twice, the open count down twice, one animation.
  s.touch("Deco1Pos1");
  s.touch("Deco1Pos1");
  EXPECT_EQ(events.played(), (std::vector<std::string>{"snd03", "snd03"}));
  // The count falls from 2 to 0 through two touches on the same position, and the sub-state
  // becomes RUN although Deco1Pos2 is still untouched. The count therefore says nothing about
  // which positions are done.
  EXPECT_EQ(s.deco->curGuideCount, 0);
  EXPECT_EQ(s.deco->decoSubState, Sub::RUN);
  // Longer than the 0.5 s state, so "guideend/1" has arrived. One of two positions has ended, and
  // the stage must stay.
  s.run(1);
  EXPECT_EQ(count(events.anims(), "Candy:Deco1Pos1@0"), 1);
  EXPECT_EQ(s.deco->getState(), State::DECO);
  s.touch("Deco1Pos2");
  // The third touch takes the count below zero, which is allowed: what ends the stage is the
  // second position's "guideend/2", 0.5 s after its state starts.
  EXPECT_EQ(s.deco->curGuideCount, -1);
  s.run(0.6);
  EXPECT_EQ(s.deco->getState(), State::FINISH);
}

TEST(DecoStages, GuideendMessagesCountEachNumberedPositionOnce) {
  struct Row {
    std::vector<std::string> texts;
    State after;
  };
  // The base has two positions, so it gives way to DECO once both 1 and 2 were reported, in any
  // order and over one or several texts. Repeats, numbers outside 1 to 2 and non-numbers add
  // nothing. The verb is case-sensitive: in the last row "guideEnd/1" is lost and only position 2
  // counts.
  const std::vector<Row> rows = {
      {{"guideend/1|guideend/2"}, State::DECO},
      {{"guideend/2", "guideend/1"}, State::DECO},
      {{"guideend|guideend/1||snd/x/1/1/0|guideend/2"}, State::DECO},  // no number: skipped
      {{"guideend/1", "guideend/1"}, State::BASE},
      {{"guideend/0|guideend/3|guideend/x|guideend/-1|guideend/1"}, State::BASE},
      {{"nextani/-1/x|guideEnd/1|guideend/2"}, State::BASE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.texts.front());
    DecoStand s;
    s.start(Shape{.base = 2, .deco = {1}});
    // The relay on the candy is what the template's animation events call, so the texts take the
    // same way as in play, without waiting for an animation.
    auto* relay = s.candy->getComponent<game::DecoAniEventScript>();
    for (const std::string& text : row.texts) relay->setActionInfo(text);
    EXPECT_EQ(s.deco->getState(), row.after);
  }
}

TEST(DecoStages, TheCandysColoursGoOnTheBaseReshapingsAndFinishOnly) {
  const engine::Color white = engine::Color::white();
  // Differs from white and from the band colours of both rows, so a mix-up of outline, band and
  // untouched sprite shows.
  const engine::Color outline{0.2f, 0.1f, 0.3f, 1};
  struct Row {
    std::string name;
    game::OrderData::CandyColors colors;
  };
  // Six different colours reveal a wrong band order, which a plain sugar with six equal ones could
  // not.
  const std::vector<Row> rows = {{"rainbow", DecoStand::rainbow()}, {"plain", DecoStand::plain({0.3f, 0.6f, 0.9f, 1})}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DecoStand s;
    s.place(Shape{.modify = {1}, .deco = {1}, .topping = {1}});
    // All stages are checked right after this call, while only the base is shown: the colours are
    // put on at the start, not when a stage is entered.
    s.deco->startDeco(1, row.colors, outline);
    EXPECT_EQ(s.deco->SugarKind, 1);
    // Image object `image` of `stage`: its bands and outline, tinted or left white.
    auto expectTint = [&](const std::string& stage, const std::string& image, bool tinted) {
      SCOPED_TRACE(stage + "/" + image);
      GameObject* img = s.object(stage)->findChild(image);
      GameObject* bands = img->findChild("ImageSom");
      // Band names count from 1 and colours from 0, so "Image2" takes row.colors[1], the orange of
      // the rainbow.
      for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(bands->findChild("Image" + std::to_string(k))->getComponent<engine::SpriteRenderer>()->color,
                  tinted ? row.colors[static_cast<size_t>(k - 1)] : white)
            << k;
      EXPECT_EQ(img->findChild("ImageSomLine")->getComponent<engine::SpriteRenderer>()->color, tinted ? outline : white);
    };
    expectTint("Base", "Image1", true);
    expectTint("Base", "ImageMore", false);  // only the base's first image object
    for (const char* stage : {"Modify1", "Finish"})
      for (const char* image : {"Image1", "ImageMore"}) expectTint(stage, image, true);
    for (const char* stage : {"Deco1", "Topping1"})
      for (const char* image : {"Image1", "ImageMore"}) expectTint(stage, image, false);
  }
}

TEST(DecoStages, ChangeImageColorSkipsMissingBandsAndOutlines) {
  DecoStand s;
  s.place(Shape{});
  // Set by hand because startDeco, which otherwise supplies the colours, is not called here.
  s.deco->somcolors = DecoStand::rainbow();
  s.deco->lineColor = engine::Color::black();
  GameObject* img = s.world.createObject("Picture");
  // "ImageSom" sits one level deeper than in the template, so it has to be found among all
  // descendants and not just the direct children.
  GameObject* bands = s.world.createObject("ImageSom", s.world.createObject("Inner", img));
  // With gaps in the bands, the colour must follow the number in the name and not the place in the
  // child list: "Image5" is the second child but takes colour 4.
  for (int k : {2, 5}) s.world.createObject("Image" + std::to_string(k), bands)->addComponent<engine::SpriteRenderer>();
  s.world.createObject("Image3", bands);  // no sprite
  s.deco->changeImageColor(img);
  EXPECT_EQ(bands->findChild("Image2")->getComponent<engine::SpriteRenderer>()->color, DecoStand::rainbow()[1]);
  EXPECT_EQ(bands->findChild("Image5")->getComponent<engine::SpriteRenderer>()->color, DecoStand::rainbow()[4]);
  // Nothing to colour, and then no object at all: both calls have to return without effect.
  s.deco->changeImageColor(s.world.createObject("Empty"));
  s.deco->changeImageColor(nullptr);
}

TEST(DecoStages, FinishDecoShiftsTheFinishedCandyEveryTimeItIsApplied) {
  for (int order : {-28, 100, -15, 0}) {
    SCOPED_TRACE(order);
    DecoStand s;
    const Shape shape{.modify = {1}, .deco = {1}};
    // Placed but not started, because FinishDeco takes the place of startDeco for a display copy.
    s.place(shape);
    auto orderOf = [&](GameObject* g) { return g->getComponent<engine::SpriteRenderer>()->sortingOrder; };
    GameObject* image1 = s.object("Finish")->findChild("Image1");
    GameObject* more = s.object("Finish")->findChild("ImageMore");
    // The mask's range (10, 20] takes in the bands at 11 to 16 and the outline at 17. With order
    // -28 the bands move to -17 to -12, so a mask left behind would no longer cover them.
    auto* mask = image1->findChild("ImagePattern")->getComponent<engine::SpriteMask>();
    for (int applied = 1; applied <= 2; ++applied) {
      SCOPED_TRACE(applied);
      s.deco->FinishDeco(3, DecoStand::rainbow(), engine::Color::black(), order);
      // The shift adds up instead of being set once: with order -28 the second call gives -56,
      // which puts band 1 at 10 + 1 - 56 = -45 and the mask at -46 to -36. Whoever calls
      // FinishDeco again on the same copy moves it again.
      const int shift = applied * order;
      for (int k = 1; k <= 6; ++k) EXPECT_EQ(orderOf(image1->findChild("Image" + std::to_string(k))), 10 + k + shift);
      EXPECT_EQ(orderOf(image1->findChild("ImageSomLine")), 17 + shift);
      // The chopsticks hang directly below the candy, not in the finish stage, and yet move along
      // with it.
      EXPECT_EQ(orderOf(s.object("ImageChopsticks")), 5 + shift);
      // The mask keeps covering the shifted sprites.
      EXPECT_EQ(mask->backSortingOrder, 10 + shift);
      EXPECT_EQ(mask->frontSortingOrder, 20 + shift);
      // Outside "Image1" nothing moves.
      EXPECT_EQ(orderOf(more->findChild("Image1")), 11);
    }
    EXPECT_EQ(s.deco->getState(), State::FINISH);
    // NONE, where a started candy would be in GUIDE; display copies do not wait for touches.
    EXPECT_EQ(s.deco->decoSubState, Sub::NONE);
    EXPECT_EQ(s.deco->SugarKind, 3);
    EXPECT_EQ(s.visibleStages(shape), std::vector<std::string>{"Finish"});
    EXPECT_TRUE(image1->activeSelf());
    EXPECT_EQ(image1->findChild("Image4")->getComponent<engine::SpriteRenderer>()->color, DecoStand::rainbow()[3]);
    // A display copy has no guide cycle and its positions stay closed.
    s.run(4);
    EXPECT_EQ(s.liveEffects(), 0);
    EXPECT_FALSE(s.pos("FinishPos1")->bTouch);
    EXPECT_FALSE(s.object("FinishPos1")->activeSelf());
  }
}

TEST(DecoStages, FinishDecoLeavesAMaskWithoutCustomRangeAsItIs) {
  DecoStand s;
  s.place(Shape{});
  auto* mask = s.object("ImagePattern")->getComponent<engine::SpriteMask>();
  // Without a custom range the two orders are not in use, so FinishDeco leaves the template's 10
  // and 20 alone even though the order is -28.
  mask->isCustomRangeActive = false;
  s.deco->FinishDeco(0, DecoStand::plain(engine::Color::white()), engine::Color::black(), -28);
  EXPECT_EQ(mask->backSortingOrder, 10);
  EXPECT_EQ(mask->frontSortingOrder, 20);
}

// A started candy in its base stage plus an object "Sign" with two states of its own. "Sign"
// stands outside the candy, so the messages must find their target by name in the whole world.
class DecoActions : public ::testing::Test {
 protected:
  void SetUp() override {
    s.content.write("anims/Sign.json", R"({ "layers": [ { "name": "Base", "states": {
      "Sign": { "length": 1 }, "wave": { "length": 1 } } } ] })");
    GameObject* sign = s.world.createObject("Sign");
    EXPECT_TRUE(sign->addComponent<engine::Animator>()->setController("anims/Sign"));
    s.start(Shape{.deco = {1}});
    s.step();  // the guides show
  }
  DecoStand s;
};

TEST_F(DecoActions, TheTemplateReadsItsOwnVerbs) {
  struct Row {
    std::string text;
    std::vector<std::string> anims;  // states started right away
  };
  // Texts are split at "|" and their parts at "/". Empty parts and unknown verbs are passed over,
  // but a known verb with too few fields, such as "nextani/-1" or a bare "func", ends the text,
  // and the valid part after it is not reached.
  const std::vector<Row> rows = {
      {"nextani/-1/Sign", {"Sign:Sign@0"}},
      {"nextani/Sign/wave", {}},     // only the "-1" form acts
      {"nextani/-1/Nobody", {}},     // no such object
      {"aniend||nextani/-1/Sign|", {"Sign:Sign@0"}},
      {"nextani/-1|nextani/-1/Sign", {}},  // too few fields stop the text
      {"snd/snd03/1/1/0|move/0|order/0/5|nextani/-1/Sign", {"Sign:Sign@0"}},  // other verbs ignored
      {"func/other|func|nextani/-1/Sign", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // The stand is shared by all rows, so each one gets its own journal to keep earlier states
    // out.
    Events events{s.log};
    s.deco->setAniAction(row.text);
    EXPECT_EQ(events.anims(), row.anims);
    EXPECT_TRUE(events.played().empty());
  }
  // "func/other" must not hand the candy over; it is still in the holder after all rows.
  EXPECT_EQ(s.holder->childCount(), 1u);
}

TEST_F(DecoActions, DelayPlaysTheLatestPendingStateAfterItsTenths) {
  Events events{s.log};
  s.deco->setAniAction("delay/5/nextani/Sign/wave");
  EXPECT_EQ(s.deco->listDelay, (std::vector<std::string>{"delay", "5", "nextani", "Sign", "wave"}));
  // The delay is 5 tenths, 0.5 s: nothing may have started at 0.45 s, and the state must have by
  // 0.55 s.
  s.run(0.45);
  EXPECT_TRUE(events.anims().empty());
  s.run(0.1);
  EXPECT_EQ(events.anims(), std::vector<std::string>{"Sign:wave@0"});

  events.clear();
  s.deco->setAniAction("delay/5/nextani/Sign/wave");
  // The second message overwrites listDelay but does not cancel the first wait. Both run out, at
  // 0.2 s and 0.5 s, and each plays what is stored by then, so "Sign" starts twice and "wave" not
  // at all.
  s.deco->setAniAction("delay/2/nextani/Sign/Sign");
  s.run(1);
  EXPECT_EQ(events.anims(), (std::vector<std::string>{"Sign:Sign@0", "Sign:Sign@0"}));

  events.clear();
  // A delay without a message to play and one whose time is not a number must both leave nothing
  // pending.
  s.deco->setAniAction("delay/5");
  s.deco->setAniAction("delay/x/nextani/Sign/wave");
  s.run(1);
  EXPECT_TRUE(events.anims().empty());
}

TEST_F(DecoActions, GiveendHandsTheCandyToTheDayWhenThereIsOne) {
  s.deco->setAniAction("func/giveend");
  EXPECT_EQ(s.mg->gameState, game::MainGameScript::GAMESTATE::GIVE);
  // The state changes within the call itself, while the holder is counted only after a frame has
  // passed.
  s.step();
  EXPECT_EQ(s.holder->childCount(), 0u);
}

TEST(DecoActionsWithoutDay, GiveendDoesNothingWithoutAController) {
  DecoStand s;
  // Takes the day controller away together with its object, so s.mg must not be used from here on.
  // The holder is an object of its own and can still receive the candy.
  s.world.destroy(&s.mg->gameObject());
  s.step();
  s.start(Shape{});
  Events events{s.log};
  s.deco->setAniAction("func/giveend");
  // Gives a removal the frame it would need to show, so that the count of 1 means something.
  s.step();
  EXPECT_EQ(s.holder->childCount(), 1u);
  EXPECT_TRUE(events.played().empty());
}

}  // namespace
