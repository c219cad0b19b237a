// Leaving the shop: the back key or the exit button opens the leave-the-shop popup and freezes
// the day; cancelling resumes it where it stood, confirming goes to the stage menu.
#include "ShopStand.h"

namespace {

using namespace shoptest;

// A running day: a customer has arrived and the goods panel is open.
void running(Stand& s) {
  s.arrive();
  s.step();
}

TEST(PopupStoreExit, EscapeOpensThePopupFreezesTheDayAndEscapeAgainResumesIt) {
  Stand s;
  running(s);
  Events events{s.log};
  s.pressKey(engine::Key::Escape);
  EXPECT_TRUE(s.popup->activeSelf());
  EXPECT_TRUE(s.mg->isPause);
  EXPECT_EQ(s.world.clock().timeScale, 0.0f);
  EXPECT_EQ(s.gm->PopupKind, game::GameManager::POPUPSTATE::POPUPEXIT);
  ASSERT_TRUE(s.popupScript->callback);
  const auto opened = events.of("popup");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["open"], true);
  EXPECT_EQ(events.played(), (std::vector<std::string>{"button"})) << "the exit clicks as every button does";

  s.step(3);  // the popup stays open
  EXPECT_TRUE(s.popup->activeSelf());
  s.pressKey(engine::Key::Escape);
  EXPECT_FALSE(s.popup->activeSelf());
  EXPECT_FALSE(s.mg->isPause);
  EXPECT_EQ(s.world.clock().timeScale, 1.0f);
  EXPECT_EQ(s.gm->MenuRestartSound, 1);
  EXPECT_EQ(events.of("popup").back()["open"], false);
  EXPECT_TRUE(contains(events.played(), "button"));

  s.step();  // and it opens again with the next Escape
  s.pressKey(engine::Key::Escape);
  EXPECT_TRUE(s.popup->activeSelf());
}

TEST(PopupStoreExit, TheEscapeThatClosesThePopupDoesNotOpenItAgainWhateverTheUpdateOrder) {
  ShopWorld w;
  // The popup's component comes before the controller's, so it sees the key first.
  GameObject* popup = w.world.createObject("PopupStoreExit");
  popup->addComponent<game::PopupStoreExitScript>();
  popup->setActive(false);
  auto* mg = w.world.createObject("MainGameManager")->addComponent<MainGameScript>();
  mg->PopupExit = popup;
  w.step();
  mg->isPause = false;
  w.pressKey(engine::Key::Escape);
  ASSERT_TRUE(popup->activeSelf());
  w.step();
  w.pressKey(engine::Key::Escape);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(mg->isPause);
  EXPECT_EQ(w.world.clock().timeScale, 1.0f);
}

TEST(PopupStoreExit, TheExitButtonOpensItAndCancelResumesAPaddleTripWhereItStood) {
  Stand s;
  running(s);
  s.mg->selectCandy(0, 1);
  s.mg->selectSugar(2);
  s.step(10);
  const Vec3 before = s.paddle->transform.position();
  s.mg->btnExit();
  s.step(30);
  EXPECT_EQ(s.paddle->transform.position(), before);
  EXPECT_EQ(s.mg->DelayTime, s.mg->maxDelayTime);  // the hint cycle stands still too
  s.popupScript->onCancel();
  s.step(5);
  EXPECT_NE(s.paddle->transform.position(), before);
}

TEST(PopupStoreExit, NothingOpensWhileTheDayIsPaused) {
  Stand s;
  s.step();  // paused by the set-up, as during transitions and the result panel
  s.pressKey(engine::Key::Escape);
  s.mg->btnExit();
  s.mg->backButton();
  EXPECT_FALSE(s.popup->activeSelf());
  EXPECT_EQ(s.world.clock().timeScale, 1.0f);
}

TEST(PopupStoreExit, WithoutThePopupTheDayIsNeitherPausedNorFrozen) {
  Stand s;
  running(s);
  s.mg->PopupExit = nullptr;
  s.pressKey(engine::Key::Escape);
  EXPECT_FALSE(s.mg->isPause);
  EXPECT_EQ(s.world.clock().timeScale, 1.0f);
}

TEST(PopupStoreExit, ConfirmGoesStraightToTheStageMenuWithTheStageKept) {
  Stand s;
  s.writeScene("Menu1Scene", R"({ "objects": [ { "name": "Menu" } ] })");
  s.gm->GameStage = 3;
  running(s);
  s.mg->btnExit();
  bool called = false;
  s.popupScript->SetCallback([&called](int) { called = true; });
  Events events{s.log};
  s.popupScript->onConfirm();
  EXPECT_EQ(s.world.clock().timeScale, 1.0f);
  EXPECT_EQ(s.gm->MenuRestartSound, 1);
  EXPECT_TRUE(s.popup->activeSelf());  // until the scene is replaced
  s.step(5);
  EXPECT_EQ(s.world.presentSceneName(), "Menu1Scene");
  EXPECT_EQ(s.gm->GameStage, 3);
  EXPECT_FALSE(called);
  EXPECT_TRUE(contains(events.played(), "button"));
}

TEST(PopupStoreExit, AnEmptyCallbackIsSkippedAndThePopupStillCloses) {
  ShopWorld w;
  GameObject* popup = w.world.createObject("Popup");
  auto* script = popup->addComponent<game::PopupStoreExitScript>();
  w.world.clock().timeScale = 0;
  script->onCancel();
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(w.world.clock().timeScale, 1.0f);
}

}  // namespace
