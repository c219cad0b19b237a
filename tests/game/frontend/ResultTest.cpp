// The day's result panel: each guest's skin and looping reaction, each candy placed under its
// anchor in its finished look, the ending music, and the menu button that advances the stage once.
#include "FrontWorld.h"
#include "game/deco/DecoScript.h"
#include "game/frontend/MainResultScript.h"
#include "game/frontend/ResultVerdicts.h"
#include "engine/render/Button.h"
#include "engine/render/Text.h"

namespace {

using namespace fronttest;
using game::MainResultScript;

struct Guest {
  int kind;
  int result;
  int made;  // candy kind
  std::string skin;
  std::string reaction;
};

// Guest 0 and 3 matched, guest 1 did not, guest 2's result is neither 0 nor 1.
const std::vector<Guest> kGuests = {
    {7, 1, 0, "character07", "result02"},
    {12, 0, 5, "character12", "result01"},
    {3, 2, 11, "character03", "result01"},
    {1, 1, 2, "character01", "result02"},
};

// The panel as the main game scene holds it, with candy templates whose finished look can be read.
class ResultWorld : public FrontWorld {
 public:
  ResultWorld() {
    for (int kind = 0; kind < 12; ++kind) {
      content.write("templates/deco/Candy" + std::to_string(kind) + ".json", candyTemplate(kind != 2));
      gm->DecoPrefabs.push_back(library->loadTemplate("deco/Candy" + std::to_string(kind)));
    }
    panel = world.createObject("Result");
    panel->setActive(false);
    result = panel->addComponent<MainResultScript>();
    for (int i = 0; i < MainResultScript::kGuests; ++i) {
      result->guestChars[static_cast<size_t>(i)] = figure("Guest" + std::to_string(i), "Guest", panel);
      GameObject* anchor = world.createObject("Candy" + std::to_string(i), panel);
      anchor->transform.localPosition = {-3.0f + 2.0f * i, -2, 0};
      anchor->transform.localRotation = 20;
      result->ImageCandys[static_cast<size_t>(i)] = anchor;
    }
    for (size_t i = 0; i < kGuests.size(); ++i) {
      game::OrderData& order = gm->orderD[i];
      order.CustomerKind = kGuests[i].kind;
      order.result = kGuests[i].result;
      order.MakeKind = kGuests[i].made;
      for (size_t band = 0; band < order.CandyColor.size(); ++band)
        order.CandyColor[band] = {0.1f * static_cast<float>(i + 1), 0.1f * static_cast<float>(band), 0.5f, 1};
      order.lineColor = {0.2f, 0.3f, 0.1f * static_cast<float>(i), 1};
    }
  }

  // As the day opens the panel.
  void open() {
    panel->setActive(true);
    result->setGuest();
  }
  GameObject* candyOf(int i) const {
    GameObject* anchor = result->ImageCandys[static_cast<size_t>(i)].get();
    return anchor->childCount() ? anchor->child(0) : nullptr;
  }

  GameObject* panel = nullptr;
  MainResultScript* result = nullptr;

 private:
  // A root "Candy" with its finished look "Finish/Image1/Band" (drawing order 5); without the
  // decoration component when `deco` is false.
  static std::string candyTemplate(bool deco) {
    const std::string components = deco ? R"([ { "type": "DecoScript", "FinishObjects": ["Candy/Finish"] } ])" : "[]";
    return R"({ "root": { "name": "Candy", "components": )" + components + R"(, "children": [
      { "name": "Finish", "active": false, "children": [
        { "name": "Image1", "active": false, "children": [
          { "name": "Band", "components": [ { "type": "SpriteRenderer", "sortingOrder": 5 } ] } ] } ] } ] } })";
  }
};

TEST(ResultPanel, EachGuestShowsItsSkinAndLoopsItsReaction) {
  ResultWorld w;
  Events events{w.log};
  w.open();
  for (size_t i = 0; i < kGuests.size(); ++i) {
    SCOPED_TRACE("guest " + std::to_string(i));
    engine::SkeletonAnimation* guest = w.result->guestChars[i].get();
    EXPECT_EQ(guest->skinName(), kGuests[i].skin);
    EXPECT_EQ(guest->currentAnimation(0), kGuests[i].reaction);
  }
  w.run(2.5);  // past two loops of the one-second reactions
  for (const auto& guest : w.result->guestChars) EXPECT_GT(guest->trackTime(0), 2.0f);
  EXPECT_EQ(events.played(), Lines{"ending"});
  EXPECT_TRUE(w.music()->loop());
  EXPECT_EQ(MainResultScript::skinName(12), "character12");
}

TEST(ResultPanel, EachCandyIsPlacedUnderItsAnchorInItsFinishedLookAndColours) {
  ResultWorld w;
  w.open();
  for (int i = 0; i < MainResultScript::kGuests; ++i) {
    SCOPED_TRACE("guest " + std::to_string(i));
    GameObject* candy = w.candyOf(i);
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(w.result->ImageCandys[static_cast<size_t>(i)]->childCount(), 1u);
    EXPECT_EQ(candy->transform.localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(candy->transform.localRotation, 0.0f);
    GameObject* picture = candy->findChild("Band");
    auto* deco = candy->getComponent<game::DecoScript>();
    if (kGuests[static_cast<size_t>(i)].made == 2) {  // the template without decoration component
      EXPECT_EQ(deco, nullptr);
      EXPECT_EQ(picture->getComponent<engine::SpriteRenderer>()->sortingOrder, 5);
      continue;
    }
    ASSERT_NE(deco, nullptr);
    const game::OrderData& order = w.gm->orderD[static_cast<size_t>(i)];
    EXPECT_EQ(deco->getState(), game::DecoScript::DECOSTATE::FINISH);
    EXPECT_EQ(deco->somcolors, order.CandyColor);
    EXPECT_EQ(deco->lineColor, order.lineColor);
    EXPECT_TRUE(picture->activeInHierarchy());
    EXPECT_EQ(picture->getComponent<engine::SpriteRenderer>()->sortingOrder, 5 + MainResultScript::kCandyOrder);
  }
}

TEST(ResultPanel, ACandyKindWithoutATemplateIsNotPlaced) {
  ResultWorld w;
  w.gm->orderD[1].MakeKind = 12;
  w.gm->orderD[2].MakeKind = -1;
  w.open();
  EXPECT_EQ(w.candyOf(1), nullptr);
  EXPECT_EQ(w.candyOf(2), nullptr);
  EXPECT_NE(w.candyOf(3), nullptr);
}

TEST(ResultPanel, TheMenuButtonAdvancesTheStageAndTheLastStaysTheLast) {
  const std::vector<std::pair<int, int>> cases = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 4}};
  for (const auto& [stage, next] : cases) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    ResultWorld w;
    w.gm->GameStage = stage;
    w.gm->MenuRestartSound = 0;
    w.open();
    Events events{w.log};
    w.result->btnMainMenu();
    EXPECT_EQ(w.gm->GameStage, next);
    EXPECT_EQ(events.stages(), std::vector<int>{next});
    EXPECT_EQ(w.gm->MenuRestartSound, 1);
    EXPECT_EQ(events.transitions(), Lines{"CLOSE Menu1Scene"});
    EXPECT_EQ(w.transition->TransitionKind, 0);
    w.finishTransition();
    EXPECT_EQ(w.world.presentSceneName(), "Menu1Scene");
  }
}

TEST(ResultPanel, PressingTheMenuButtonTwiceLeavesOnceAndAdvancesOnce) {
  ResultWorld w;
  w.gm->GameStage = 1;
  w.open();
  Events events{w.log};
  w.result->btnMainMenu();
  w.step(5);
  w.result->btnMainMenu();
  EXPECT_EQ(w.gm->GameStage, 2);
  EXPECT_EQ(events.transitions().size(), 1u);
  EXPECT_EQ(events.played(), Lines{"button"});
  EXPECT_TRUE(w.result->isPause);
}

}  // namespace

namespace {

// The verdicts beside the guests: a badge per candy, the count in words, the celebration only
// for a day of four right candies, the bins of the stand out of sight behind the panel, and the
// exit the day ignores now greyed.
TEST(ResultVerdicts, EachCandyIsMarkedRightOrWrongAndTheCountIsSaidInWords) {
  struct Case {
    std::array<int, 4> results;
    int right;
  };
  const Case cases[] = {{{1, 0, 2, 1}, 2}, {{1, 1, 1, 1}, 4}, {{0, 0, 0, 0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right);
    ResultWorld w;
    auto* verdicts = w.panel->addComponent<game::ResultVerdicts>();
    for (int i = 0; i < 4; ++i) {
      w.gm->orderD[static_cast<size_t>(i)].result = c.results[static_cast<size_t>(i)];
      verdicts->ImageVerdicts[static_cast<size_t>(i)] = w.sprite("Verdict" + std::to_string(i), w.panel);
    }
    GameObject* canvas = w.world.createObject("Canvas", w.panel);
    auto* score = w.world.createObject("Score", canvas)->addComponent<engine::Text>();
    score->key = "result.score";
    verdicts->TextScore = score;
    GameObject* confetti = w.world.createObject("Confetti", w.panel);
    confetti->setActive(false);
    verdicts->Celebration = confetti;
    GameObject* bins = w.world.createObject("SugarRow");
    verdicts->Covered = {bins};
    auto* exit = w.world.createObject("btnExit")->addComponent<engine::Button>();
    auto* camera = w.world.createObject("CameraButton0")->addComponent<engine::Button>();
    verdicts->Idle = {&exit->gameObject()};
    Events events{w.log};
    w.open();
    w.step();
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(w.world.find("Verdict" + std::to_string(i))->getComponent<engine::SpriteRenderer>()->sprite(),
                c.results[static_cast<size_t>(i)] == 1 ? game::ResultVerdicts::kRightBadge
                                                       : game::ResultVerdicts::kWrongBadge)
          << i;
    EXPECT_EQ(score->displayText(), game::ResultVerdicts::scoreLine("{0} of 4 just right", c.right));
    EXPECT_EQ(confetti->activeSelf(), c.right == 4);
    EXPECT_EQ(count(events.played(), "cheer"), c.right == 4 ? 1 : 0);
    EXPECT_FALSE(bins->activeSelf());
    EXPECT_FALSE(exit->isInteractable()) << "the exit the day ignores looks live";
    EXPECT_TRUE(camera->isInteractable());
  }
}

TEST(ResultVerdicts, TheCountGoesWhereTheLanguagePutsIt) {
  EXPECT_EQ(game::ResultVerdicts::scoreLine("{0} of 4 candies just right", 3), "3 of 4 candies just right");
  EXPECT_EQ(game::ResultVerdicts::scoreLine("ถูกใจลูกค้า {0} จาก 4 ชิ้น", 0), "ถูกใจลูกค้า 0 จาก 4 ชิ้น");
  EXPECT_EQ(game::ResultVerdicts::scoreLine("no number", 2), "no number");
}

TEST(ResultSceneData, ThePanelWiresItsGuestsAndAnchorsByTheDocumentedNames) {
  ResultWorld w;
  std::string guests, anchors, children;
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    guests += std::string(i ? ", " : "") + "\"Result/Guest" + n + "/Figure\"";
    anchors += std::string(i ? ", " : "") + "\"Result/Guest" + n + "/Candy\"";
    children += std::string(i ? ", " : "") + R"({ "name": "Guest)" + n + R"(", "children": [
      { "name": "Figure", "components": [ { "type": "SkeletonAnimation", "skeleton": "skeletons/Guest" } ] },
      { "name": "Candy" } ] })";
  }
  w.writeScene("Day", R"({ "objects": [ { "name": "Result", "active": false, "components": [
    { "type": "MainResultScript", "guestChars": [)" + guests + R"(], "ImageCandys": [)" + anchors + R"(] } ],
    "children": [ )" + children + " ] } ] }");
  ASSERT_TRUE(w.scenes->loadSceneNow("Day")) << w.scenes->failure();
  GameObject* panel = w.world.find("Result", true);
  panel->setActive(true);
  panel->sendMessage("setGuest");
  EXPECT_EQ(w.world.findPath("Result/Guest1/Figure")->getComponent<engine::SkeletonAnimation>()->skinName(), "character12");
  EXPECT_EQ(w.world.findPath("Result/Guest3/Candy")->childCount(), 1u);
  panel->sendMessage("btnMainMenu");
  EXPECT_TRUE(panel->getComponent<MainResultScript>()->isPause);
}

}  // namespace
