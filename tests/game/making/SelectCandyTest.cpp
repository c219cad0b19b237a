// The goods panel: what each stage offers and where the buttons sit, what a press reports, and
// how the panel opens and closes.
#include "../shop/ShopStand.h"

namespace {

using namespace shoptest;

// The index is not checked, so callers must keep i within the panel's buttons, 0 to 4.
GameObject* button(const Stand& s, int i) { return s.panelScript->listSelectObjects[static_cast<size_t>(i)].get(); }

TEST(SelectCandyPanel, EachStageShowsItsGoodsLaidOutFromTheLeft) {
  struct Row {
    int stage;
    std::array<int, 5> goods;
    float firstX;  // buttons follow 246 apart
  };
  // Visible buttons are centred on 0. Five run from -492 to 492. Stage 0 hides the first, so its
  // row starts half a spacing further left, at -615, and the other four sit at -369, -123, 123 and
  // 369.
  const std::vector<Row> rows = {{0, {1, 2, 3, 4, 5}, -615},
                                 {1, {6, 3, 4, 7, 8}, -492},
                                 {2, {9, 3, 4, 10, 11}, -492},
                                 {3, {12, 3, 4, 13, 7}, -492},
                                 {4, {3, 4, 15, 16, 17}, -492}};
  for (const Row& row : rows) {
    SCOPED_TRACE("stage " + std::to_string(row.stage));
    Stand s;
    // The stage must be set before the first opening, because later openings do not refill the
    // goods.
    s.gm->GameStage = row.stage;
    s.panelScript->onOpen();
    EXPECT_EQ(s.panelScript->listGoods, row.goods);
    EXPECT_EQ(button(s, 0)->activeSelf(), row.stage != 0);  // stage 0 never offers goods 1
    for (int i = 0; i < 5; ++i) {
      GameObject* b = button(s, i);
      EXPECT_EQ(b->getComponent<engine::UIImage>()->sprite(), "MainGame/Bsom/Bsom" + std::to_string(row.goods[static_cast<size_t>(i)]));
      EXPECT_EQ(b->transform.localPosition, (Vec3{row.firstX + 246.0f * static_cast<float>(i), -40, 0}));
    }
  }
}

TEST(SelectCandyPanel, APressReportsTheCandyKindOfItsGoodsAndItsIndex) {
  struct Row {
    int stage, button, kind;
  };
  // Goods 7 is on button 3 of stage 1 and on button 4 of stage 3: the same kind either way.
  const std::vector<Row> rows = {{1, 3, 7}, {3, 4, 7}, {0, 4, 10}, {4, 3, 4}, {2, 0, 0}};
  for (const Row& row : rows) {
    // Each row needs a fresh stand: a press starts closing the panel, and reopening it would keep
    // the old stage's goods.
    Stand s;
    s.gm->GameStage = row.stage;
    s.panelScript->onOpen();
    s.panelScript->btnSelect(row.button);
    EXPECT_EQ(s.mg->curCottonCandy, row.kind) << row.stage << "/" << row.button;
    EXPECT_EQ(s.mg->curSelectCandyIdx, row.button);
  }
}

TEST(SelectCandyPanel, ThePressIsANamedMessageOfTheButtons) {
  Stand s;
  s.panelScript->onOpen();
  // The index travels as text and is turned into a number on the way to btnSelect.
  EXPECT_EQ(s.panel->sendMessage("btnSelect", "2"), 1);
  EXPECT_EQ(s.mg->curCottonCandy, 8);  // goods 3 on stage 0
  EXPECT_EQ(s.mg->curSelectCandyIdx, 2);
}

TEST(SelectCandyPanel, WithoutTheDaysControllerAPressDoesNothing) {
  Stand s;
  // The root object stands in as the manager but carries no controller, so the panel has nobody to
  // report to. Index 9 below is also beyond the five buttons.
  s.panelScript->MainGameManager = s.root;
  s.panelScript->onOpen();
  s.panelScript->btnSelect(2);
  s.panelScript->btnSelect(9);
  EXPECT_EQ(s.mg->gameState, State::READY);
  EXPECT_EQ(s.work(9)->childCount(), 0u);
}

TEST(SelectCandyPanel, OnlyAniendCloseHidesThePanel) {
  // Commands are split at "|" and their parts at "/". A match may come second or carry extra
  // parts, but case matters, and empty text holds no command.
  const std::vector<std::pair<std::string, bool>> rows = {
      {"aniend/close", false}, {"snd/x|aniend/close", false}, {"aniend/close/more", false},
      {"aniend/open", true},   {"aniend", true},              {"Aniend/close", true},
      {"", true},              {"||", true}};
  for (const auto& [text, stays] : rows) {
    Stand s;
    s.panelScript->onOpen();
    s.panelScript->endAni(text);
    EXPECT_EQ(s.panel->activeSelf(), stays) << text;
  }
}

TEST(SelectCandyPanel, OpeningPlaysOpenAndClosingPlaysCloseUntilTheEventHidesIt) {
  Stand s;
  Events events{s.log};
  s.panelScript->onOpen();
  s.panelScript->onClose();
  EXPECT_EQ(events.anims(), (std::vector<std::string>{"CandySelect:open", "CandySelect:close"}));
  // onClose only starts the animation; the panel stays active until endAni receives the closing
  // event.
  EXPECT_TRUE(s.panel->activeSelf());
}

TEST(SelectCandyPanel, OpeningAgainDoesNotRefillOrMoveTheButtons) {
  Stand s;
  s.panelScript->onOpen();
  s.panelScript->endAni("aniend/close");
  // A position the layout would never give, so a second layout would overwrite it and be noticed.
  // Stage 4 likewise has other goods than stage 0.
  button(s, 2)->transform.localPosition = {7, 7, 0};
  s.gm->GameStage = 4;
  s.panelScript->onOpen();
  EXPECT_EQ(s.panelScript->listGoods, (std::array<int, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(button(s, 2)->transform.localPosition, (Vec3{7, 7, 0}));
}

TEST(SelectCandyPanel, WithoutKeyframeAnimationItOnlyShowsItself) {
  Stand s;
  s.world.destroy(s.panel->getComponent<engine::Animator>());
  s.step();
  Events events{s.log};
  s.panelScript->onOpen();
  s.panelScript->onClose();
  // With no Animator there is no closing animation to end, so onClose leaves the panel showing.
  EXPECT_TRUE(s.panel->activeSelf());
  EXPECT_TRUE(events.anims().empty());
}

TEST(SelectCandyPanel, WhileThePanelSlidesAwayAPressChoosesNothingUntilItOpensAgain) {
  Stand s;
  s.panelScript->onOpen();
  s.panelScript->btnSelect(2);
  // The press itself starts the closing, with no call to onClose here. Reopening lifts the block
  // even though no closing event has arrived.
  ASSERT_TRUE(s.panelScript->isClosing());
  s.panelScript->btnSelect(4);
  EXPECT_EQ(s.mg->curSelectCandyIdx, 2) << "the closing panel changed the choice";
  s.panelScript->onOpen();
  s.panelScript->btnSelect(4);
  EXPECT_EQ(s.mg->curSelectCandyIdx, 4);
}

}  // namespace
