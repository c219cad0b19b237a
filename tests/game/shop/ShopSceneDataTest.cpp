// The shop's classes as scene data names them: a small stand written as a scene document, whose
// references, buttons and animation events reach the day's controller.
#include "ShopStand.h"
#include "engine/render/Button.h"

namespace {

using namespace shoptest;

// References are paths from a root object, and the order inside the lists carries meaning.
// Messages address mainGameObjects by index, so Paddle must stay at 3; Counter is listed twice to
// fill both 0 and 1. SugarObject holds the five bins followed by btnColor, whose objIndex 5 equals
// its position. CandySelect, the popup and the result start inactive, so that the day itself opens
// them.
constexpr const char* kStandScene = R"({ "objects": [
  { "name": "MainGameManager", "components": [ { "type": "MainGameScript",
      "mainGameObject": "MainGame",
      "mainGameObjects": ["MainGame/Counter", "MainGame/Counter", "MainGame/Holder", "MainGame/Paddle",
                          "MainGame/Row", "MainGame/Customer", "MainGame/Money", "MainGame/SomLoopObject",
                          "MainGame/Candy", "MainGame/Deco"],
      "CandySelect": "Canvas/CandySelect", "PaddlePosObject": "MainGame/PaddlePos",
      "guidePrefabs": ["hint/Sugar", "hint/Sugar", "hint/Machine", "hint/Sparkle"],
      "ImageBG": "MainGame/ImageBG",
      "SugarObject": ["MainGame/Sugar0", "MainGame/Sugar1", "MainGame/Sugar2", "MainGame/Sugar3",
                      "MainGame/Sugar4", "MainGame/btnColor"],
      "PopupExit": "Canvas/PopupStoreExit", "ResultObject": "Canvas/Result" } ] },
  { "name": "MainGame", "children": [
    { "name": "Counter", "components": [ { "type": "SpriteRenderer" } ] },
    { "name": "Holder", "children": [ { "name": "ImageChopTop" } ] },
    { "name": "Paddle", "components": [ { "type": "PaddleScript" }, { "type": "BaseObjectScript" } ] },
    { "name": "Row" },
    { "name": "Customer", "components": [ { "type": "CustomerScript", "goodObject": "MainGame/Customer/Good",
        "orderObject": "MainGame/Customer/Bubble", "handObject": "MainGame/Customer/Hand",
        "guestChar": "MainGame/Customer/Figure" }, { "type": "Animator", "controller": "anims/Customer" } ],
      "children": [ { "name": "Figure", "components": [ { "type": "SkeletonAnimation", "skeleton": "skeletons/Customer" } ] },
                    { "name": "Good" }, { "name": "Bubble", "active": false }, { "name": "Hand", "active": false } ] },
    { "name": "Money", "components": [ { "type": "BaseObjectScript" } ] },
    { "name": "SomLoopObject", "active": false, "components": [ { "type": "SomLoopScript" } ] },
    { "name": "Candy", "active": false, "components": [ { "type": "BSomScript", "mainGameManger": "MainGameManager",
        "chopsticksObject": "MainGame/Candy/Sticks", "chopsticksObject2": "MainGame/Candy/ImageChopsticks2",
        "objKind": "Make" } ],
      "children": [ { "name": "Sticks" }, { "name": "ImageChopsticks2" } ] },
    { "name": "Deco" },
    { "name": "PaddlePos", "children": [ { "name": "StartPos" } ] },
    { "name": "ImageBG", "components": [ { "type": "SpriteRenderer" } ] },
    { "name": "Sugar0", "components": [ { "type": "SugarScript", "objKind": "Sugar", "objIndex": "0" } ] },
    { "name": "Sugar1", "components": [ { "type": "SugarScript", "objKind": "Sugar", "objIndex": "1" } ] },
    { "name": "Sugar2", "components": [ { "type": "SugarScript", "objKind": "Sugar", "objIndex": "2" } ] },
    { "name": "Sugar3", "components": [ { "type": "SugarScript", "objKind": "Sugar", "objIndex": "3" } ] },
    { "name": "Sugar4", "components": [ { "type": "SugarScript", "objKind": "Sugar", "objIndex": "4" } ] },
    { "name": "btnColor", "components": [ { "type": "SugarScript", "objKind": "Sugar", "objIndex": "5" } ] } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "CandySelect", "active": false,
      "components": [ { "type": "SelectCandyScript", "MainGameManager": "MainGameManager",
                        "listSelectObjects": ["Canvas/CandySelect/btnSelect0", "Canvas/CandySelect/btnSelect1",
                                              "Canvas/CandySelect/btnSelect2", "Canvas/CandySelect/btnSelect3",
                                              "Canvas/CandySelect/btnSelect4"] } ],
      "children": [
        { "name": "btnSelect0", "components": [ { "type": "Image" }, { "type": "Button", "target": "Canvas/CandySelect", "message": "btnSelect", "argument": "0" } ] },
        { "name": "btnSelect1", "components": [ { "type": "Image" }, { "type": "Button", "target": "Canvas/CandySelect", "message": "btnSelect", "argument": "1" } ] },
        { "name": "btnSelect2", "components": [ { "type": "Image" }, { "type": "Button", "target": "Canvas/CandySelect", "message": "btnSelect", "argument": "2" } ] },
        { "name": "btnSelect3", "components": [ { "type": "Image" }, { "type": "Button", "target": "Canvas/CandySelect", "message": "btnSelect", "argument": "3" } ] },
        { "name": "btnSelect4", "components": [ { "type": "Image" }, { "type": "Button", "target": "Canvas/CandySelect", "message": "btnSelect", "argument": "4" } ] } ] },
    { "name": "btnExit", "components": [ { "type": "Image" }, { "type": "Button", "target": "MainGameManager", "message": "btnExit" } ] },
    { "name": "PopupStoreExit", "active": false, "components": [ { "type": "PopupStoreExitScript" } ],
      "children": [
        { "name": "onCancel", "components": [ { "type": "Image" }, { "type": "Button", "target": "Canvas/PopupStoreExit", "message": "onCancel" } ] } ] },
    { "name": "Result", "active": false } ] } ] })";

// The lookup sees active objects only, so the panel holding the button must be open before this is
// called; for a hidden button the result would be dereferenced as null.
engine::Button* button(ShopWorld& w, const std::string& name) { return w.world.find(name)->getComponent<engine::Button>(); }

// Follows one customer through the loaded stand: set-up, arrival, choice of goods, sugar, making,
// then leaving and resuming. The steps build on each other, as each click or message needs the
// state the one before it left.
TEST(ShopSceneData, AStandWrittenAsSceneDataRunsADay) {
  ShopWorld w;
  w.writeScene("Stand", kStandScene);
  // The scene must be loaded before anything is looked up in it, and the assertion stops the test
  // here because the lookups below dereference what they find. The loader's own failure text is
  // printed with it.
  ASSERT_TRUE(w.scenes->loadSceneNow("Stand")) << w.scenes->failure();
  auto* mg = w.world.find("MainGameManager")->getComponent<MainGameScript>();
  // Both sizes are asserted, not merely expected: with an entry lost, the indices behind it would
  // point to other objects.
  ASSERT_EQ(mg->mainGameObjects.size(), 10u);
  ASSERT_EQ(mg->SugarObject.size(), 6u);
  // The first two entries are the same prefab, so the third is the first one that can show the
  // list kept its order.
  EXPECT_EQ(mg->guidePrefabs[2].name(), "hint/Machine");
  // The first frame runs the set-up. No stage was chosen, so the stand opens on stage 0 with
  // background 1.
  w.step();
  EXPECT_EQ(mg->ImageBG->getComponent<engine::SpriteRenderer>()->sprite(), "MainGame/BG1");

  // The scene's first "func/chopsticksend" brings the customer, whose walk ends with its event.
  mg->setAniAction("func/chopsticksend");
  // Long enough for the walk-in to end. Its animation event reaches the controller through the
  // scene data and opens the goods panel.
  w.run(1.1);
  EXPECT_EQ(mg->gameState, State::GOODSSELECT);
  // Being found at all means that the panel is now active, since it began hidden.
  EXPECT_TRUE(w.world.find("CandySelect"));

  Events events{w.log};
  ASSERT_TRUE(button(w, "btnSelect2")->click());  // goods 3 on stage 0: candy kind 8
  EXPECT_EQ(mg->curCottonCandy, 8);
  // The panel position and the candy kind are numbered separately: button 2 is remembered as 2,
  // while the candy it selects is 8.
  EXPECT_EQ(mg->curSelectCandyIdx, 2);
  EXPECT_EQ(mg->gameState, State::STAY);
  // The message goes to btnColor rather than to the controller, so this checks that a sugar object
  // accepts the action texts its own animations would send.
  EXPECT_EQ(w.world.find("btnColor")->sendMessage("setActionInfo", "aniend"), 1);

  // The sugar can be chosen now because picking the goods left the day waiting in STAY.
  mg->selectSugar(3);
  EXPECT_EQ(mg->gameState, State::SUGARIN);
  mg->touchChopsticks();
  // The message name has to be spelled as it is here to be delivered. The text is sent to the
  // candy, and guideObjName changing on the controller shows that the candy passed it on.
  EXPECT_EQ(w.world.find("Candy")->sendMessage("setAniActrion", "guide/1/make/"), 1);
  EXPECT_EQ(mg->guideObjName, "make");

  // Button clicks do not depend on game time: the popup stops the clock, and its cancel button
  // must still answer for the day to go on.
  ASSERT_TRUE(button(w, "btnExit")->click());
  EXPECT_TRUE(w.world.find("PopupStoreExit"));
  EXPECT_EQ(w.world.clock().timeScale, 0.0f);
  ASSERT_TRUE(button(w, "onCancel")->click());
  // Not found means inactive again; the popup object itself remains in the scene for the next
  // time.
  EXPECT_FALSE(w.world.find("PopupStoreExit"));
  EXPECT_FALSE(mg->isPause);
}

}  // namespace
