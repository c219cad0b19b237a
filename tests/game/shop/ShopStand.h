#pragma once
// A stand built in code for the shop day's tests: the game's services (game state, sound, a
// main camera, the animation stage, templates from a scratch content folder) and the day's
// objects wired to a MainGameScript as the scene wires them.
//
// World layout (the camera at the origin shows 12.8 × 19.2 units, 100 px to a unit, so screen
// pixel (640 + 100 x, 960 - 100 y) is world point (x, y)):
//   sugar bins 0..4 at (-4 + 2k, -6), the deal-again button at (5, -8), the paddle's
//   positions "StartPos" (0, 2) and "Sugar<k+1>Pos" (-4 + 2k, -5), the chopsticks' tip at (3, 0).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../GameWorld.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/WavFile.h"
#include "engine/core/EventLog.h"
#include "support/EventJournal.h"
#include "engine/data/DocumentBuilder.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "game/core/GameManager.h"
#include "game/deco/TouchEffect.h"
#include "game/frontend/PopupStoreExitScript.h"
#include "game/making/BSomScript.h"
#include "game/making/BaseObjectScript.h"
#include "game/making/PaddleScript.h"
#include "game/making/SelectCandyScript.h"
#include "game/making/SomLoopScript.h"
#include "game/making/SugarScript.h"
#include "game/services/SoundManager.h"
#include "game/shop/CustomerScript.h"
#include "game/shop/VerdictMark.h"
#include "game/shop/MainGameScript.h"

namespace shoptest {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::MainGameScript;
using State = MainGameScript::GAMESTATE;
using Json = nlohmann::json;

// Every event of a run, in order.
class Events : public testsupport::EventJournal {
 public:
  using EventJournal::EventJournal;
  // "object:state" of every state started.
  std::vector<std::string> anims() const {
    std::vector<std::string> out;
    for (const Json& e : of("anim")) out.push_back(e.value("object", "") + ":" + e.value("state", ""));
    return out;
  }
};

inline bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The services and content every shop test stands on.
class ShopWorld : public gametest::GameWorld {
 public:
  static constexpr const char* kClips[] = {"button", "snd02", "snd06", "snd07", "snd08", "snd09", "snd14", "ingame", "miss"};

  ShopWorld() {
    engine::installAnimation(runtime);
    writeContent();
    gm = world.createObject("GameManager")->addComponent<game::GameManager>();
    for (int kind = 0; kind < 12; ++kind) gm->DecoPrefabs.push_back(library->loadTemplate("deco/Candy" + std::to_string(kind)));
    sound = makeSoundService();
    GameObject* cam = world.createObject("Main Camera");
    camera = cam->addComponent<engine::Camera>();
    camera->isMain = true;
  }

  // A sprite object under `parent` at local position `at`.
  GameObject* sprite(const std::string& name, GameObject* parent, Vec3 at = {}, int order = 0) {
    GameObject* g = world.createObject(name, parent);
    g->transform.localPosition = at;
    g->addComponent<engine::SpriteRenderer>()->sortingOrder = order;
    return g;
  }
  // An animator playing the test controller "anims/<controller>".
  engine::Animator* animate(GameObject* g, const std::string& controller = "Stand") {
    auto* a = g->addComponent<engine::Animator>();
    EXPECT_TRUE(a->setController("anims/" + controller));
    return a;
  }
  void box(GameObject* g, Vec2 size = {1.5f, 1.5f}) { g->addComponent<engine::BoxCollider2D>()->size = size; }

  // Screen pixel of a world point.
  static Vec2 screenOf(Vec2 world) { return {640 + 100 * world.x, 960 - 100 * world.y}; }
  // Taps the world point: a press in one frame, the release in the next.
  void tapWorld(Vec2 at) {
    input.press(screenOf(at));
    step();
    input.release();
    step();
  }
  void pressKey(engine::Key key) {
    input.pressKey(key);
    step();
    input.releaseKey(key);
  }

  game::GameManager* gm = nullptr;
  game::SoundManager* sound = nullptr;
  engine::Camera* camera = nullptr;

 private:
  void writeContent() {
    writeClipTable(kClips, 800);
    // Every state the stand's objects play, one second long, without events.
    content.write("anims/Stand.json", R"({ "layers": [ { "name": "Base", "states": {
      "capopen": { "length": 1 }, "Scoop": { "length": 1 }, "open": { "length": 1 }, "close": { "length": 1 },
      "press": { "length": 1 }, "chopsticksmove": { "length": 1 }, "spin": { "length": 1, "loop": true },
      "coin1": { "length": 1 }, "coin2": { "length": 1 }, "effect1": { "length": 1 }, "effect2": { "length": 1 },
      "x": { "length": 1 }, "y": { "length": 1 }, "MachineObject": { "length": 1 } } } ] })");
    // The customer's walks end with the events that report them.
    content.write("anims/Customer.json", R"({ "layers": [ { "name": "Base", "states": {
      "comein": { "length": 1, "events": [ { "time": 1, "function": "endComein" } ] },
      "comeout": { "length": 1, "events": [ { "time": 1, "function": "endComeOut" } ] } } } ] })");
    content.write("skeletons/Customer.json", customerSkeleton());
    content.write("skeletons/Hint.json", R"({ "bones": [ { "name": "root" } ],
      "slots": [ { "name": "hand", "bone": "root", "attachment": "hand" } ],
      "skins": { "default": { "hand": { "hand": { "sprite": "MainGame/guide/hand" } } } },
      "animations": { "effect": { "duration": 3.0 } } })");
    content.write("templates/hint/Sugar.json", R"({ "root": { "name": "SugarHint", "components": [
      { "type": "TouchEffect" }, { "type": "SkeletonAnimation", "skeleton": "skeletons/Hint" } ] } })");
    content.write("templates/hint/Machine.json", R"({ "root": { "name": "MachineHint", "components": [
      { "type": "TouchEffect" }, { "type": "Animator", "controller": "anims/Stand" } ] } })");
    content.write("anims/Sparkle.json", R"({ "layers": [ { "name": "Base", "states": {
      "effect1": { "length": 0.5, "events": [ { "time": 0.5, "function": "endAni" } ] } } } ] })");
    content.write("templates/hint/Sparkle.json", R"({ "root": { "name": "Sparkle", "components": [
      { "type": "SugarEffectScript" }, { "type": "Animator", "controller": "anims/Sparkle" } ] } })");
    for (int kind = 0; kind < 12; ++kind)
      content.write("templates/deco/Candy" + std::to_string(kind) + ".json",
                    R"({ "root": { "name": "Candy)" + std::to_string(kind) + R"(" } })");
  }

  static std::string customerSkeleton() {
    std::string skins;
    for (int k = 1; k <= 8; ++k) {
      const std::string name = game::CustomerScript::skinName(k);
      skins += std::string(k > 1 ? ", " : "") + "\"" + name + "\": { \"body\": { \"body\": { \"sprite\": \"Characters/" +
               name + "/body\" } } }";
    }
    return R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "body", "bone": "root", "attachment": "body" } ],
      "skins": { )" + skins + R"( },
      "animations": { "idle": { "duration": 1 }, "wait": { "duration": 1 }, "result01": { "duration": 1 },
                      "result02": { "duration": 1 } } })";
  }
};

// The day's objects, wired as the scene wires them.
class Stand : public ShopWorld {
 public:
  static constexpr int kSugars = 6;

  Stand() {
    GameObject* manager = world.createObject("MainGameManager");
    mg = manager->addComponent<MainGameScript>();
    root = world.createObject("MainGame");
    mg->mainGameObject = root;
    machine = world.createObject("MachineObject", root);
    animate(machine);
    for (int i = 0; i < 10; ++i) mg->mainGameObjects.push_back(nullptr);
    buildObjects();
    buildSugars();
    buildPanel();
    buildCustomer();
    buildCandy();
    popup = world.createObject("PopupStoreExit");
    popupScript = popup->addComponent<game::PopupStoreExitScript>();
    popup->setActive(false);
    mg->PopupExit = popup;
    mg->guidePrefabs = {library->loadTemplate("hint/Sugar"), {}, library->loadTemplate("hint/Machine"),
                        library->loadTemplate("hint/Sparkle")};
  }

  // The world point of sugar bin k.
  static Vec2 binAt(int k) { return k < 5 ? Vec2{-4.0f + 2.0f * k, -6} : Vec2{5, -8}; }
  game::SugarScript* sugar(int k) const { return mg->SugarObject[static_cast<size_t>(k)]->getComponent<game::SugarScript>(); }
  GameObject* work(int role) const { return mg->mainGameObjects[static_cast<size_t>(role)].get(); }

  // Starts the day (the first frame) and puts it where a customer has just arrived.
  void arrive() {
    step();
    mg->CustomerCallback(0);
  }
  // A goods choice of candy kind `kind`, then a sugar from bin `bin`.
  void chooseSugar(int kind, int bin) {
    mg->selectCandy(kind, 0);
    mg->selectSugar(bin);
  }
  // Objects named like their role, in the day's order.
  std::vector<GameObject*> liveHints() const {
    std::vector<GameObject*> out;
    for (const auto& h : mg->GuideEffects)
      if (h && !h->destroyRequested()) out.push_back(h.get());
    return out;
  }

  MainGameScript* mg = nullptr;
  GameObject* root = nullptr;
  GameObject* machine = nullptr;
  GameObject* popup = nullptr;
  game::PopupStoreExitScript* popupScript = nullptr;
  GameObject* panel = nullptr;
  game::SelectCandyScript* panelScript = nullptr;
  GameObject* customer = nullptr;
  game::CustomerScript* customerScript = nullptr;
  game::VerdictMark* verdict = nullptr;
  GameObject* candy = nullptr;
  game::BSomScript* som = nullptr;
  GameObject* paddle = nullptr;
  GameObject* loop = nullptr;

 private:
  void setRole(int role, GameObject* g) { mg->mainGameObjects[static_cast<size_t>(role)] = g; }

  void buildObjects() {
    setRole(0, sprite("Counter", root, {}, 1));
    setRole(1, sprite("Shelf", root, {}, 2));
    GameObject* holder = world.createObject("ChopsticksHolder", root);
    holder->transform.localPosition = {3, -2, 0};
    sprite("ImageChopTop", holder, {0, 2, 0});
    setRole(2, holder);

    paddle = world.createObject("Paddle", root);
    for (int part = 0; part < game::PaddleScript::kParts; ++part) {
      GameObject* p = sprite(game::PaddleScript::partName(part), paddle, {}, 10 + part);
      sprite("ImageLine", p, {}, 20 + part);
    }
    paddle->addComponent<game::PaddleScript>();
    paddle->addComponent<game::BaseObjectScript>();
    animate(paddle);
    setRole(3, paddle);

    GameObject* row = world.createObject("SugarRow", root);
    for (int k = 0; k < 5; ++k) sprite("ImageSugar" + std::to_string(k + 1), row, {binAt(k).x, binAt(k).y, 0});
    setRole(4, row);

    GameObject* money = world.createObject("Money", root);
    money->addComponent<game::BaseObjectScript>();
    animate(money);
    GameObject* pile = sprite("ImageGetMoney", money);
    pile->setActive(false);
    setRole(6, money);

    loop = world.createObject("SomLoopObject", root);
    for (int i = 1; i <= game::SomLoopScript::kParts; ++i) sprite("ImageSomLoop" + std::to_string(i), loop);
    loop->addComponent<game::SomLoopScript>();
    animate(loop);
    loop->setActive(false);
    setRole(7, loop);

    GameObject* deco = world.createObject("DecoHolder", root);
    setRole(9, deco);

    GameObject* positions = world.createObject("PaddlePos", root);
    world.createObject("StartPos", positions)->transform.localPosition = {0, 2, 0};
    for (int k = 0; k < 5; ++k)
      world.createObject("Sugar" + std::to_string(k + 1) + "Pos", positions)->transform.localPosition = {binAt(k).x, -5, 0};
    world.createObject("Out", positions)->transform.localPosition = {6, 6, 0};
    mg->PaddlePosObject = positions;

    GameObject* bg = sprite("ImageBG", root, {}, -100);
    mg->ImageBG = bg;
  }

  void buildSugars() {
    GameObject* bins = world.createObject("Sugars", root);
    for (int k = 0; k < kSugars; ++k) {
      GameObject* bin = world.createObject("Sugar" + std::to_string(k), bins);
      bin->transform.localPosition = {binAt(k).x, binAt(k).y, 0};
      box(bin);
      auto* s = bin->addComponent<game::SugarScript>();
      s->objKind = "Sugar";
      s->objIndex = std::to_string(k);
      if (k < 5) {
        s->ImageSugar = sprite("ImageSugar", bin);
        s->ImageSugarLine = sprite("ImageSugarLine", bin);
        s->ImageMarkBG = sprite("ImageMarkBG", bin);
        s->ImageMark = sprite("ImageMark", bin);
      } else {
        animate(bin);
      }
      mg->SugarObject.push_back(bin);
    }
  }

  void buildPanel() {
    panel = world.createObject("CandySelect");
    panel->setActive(false);
    panelScript = panel->addComponent<game::SelectCandyScript>();
    panelScript->MainGameManager = &mg->gameObject();
    for (int i = 0; i < game::SelectCandyScript::kButtons; ++i) {
      GameObject* button = world.createObject("btnSelect" + std::to_string(i), panel);
      button->transform.localPosition = {0, -40, 0};
      button->addComponent<engine::UIImage>();
      panelScript->listSelectObjects.push_back(button);
    }
    animate(panel);
    mg->CandySelect = panel;
  }

  void buildCustomer() {
    customer = world.createObject("Customer", root);
    customerScript = customer->addComponent<game::CustomerScript>();
    GameObject* figure = world.createObject("Figure", customer);
    auto* skeleton = figure->addComponent<engine::SkeletonAnimation>();
    EXPECT_TRUE(skeleton->setSkeleton("skeletons/Customer"));
    customerScript->guestChar = skeleton;
    GameObject* good = world.createObject("Good", customer);
    customerScript->goodObject = good;
    GameObject* bubble = world.createObject("Bubble", customer);
    sprite("ImageCottonCandy", world.createObject("Inner", bubble));
    bubble->setActive(false);
    customerScript->orderObject = bubble;
    GameObject* hand = sprite("Hand", customer);
    hand->setActive(false);
    customerScript->handObject = hand;
    verdict = world.createObject("Verdict", customer)->addComponent<game::VerdictMark>();
    verdict->ImageRight = sprite("Right", &verdict->gameObject());
    verdict->ImageWrong = sprite("Wrong", &verdict->gameObject());
    verdict->ImageRight->setActive(false);
    verdict->ImageWrong->setActive(false);
    animate(customer, "Customer");
    setRole(5, customer);
  }

  void buildCandy() {
    candy = world.createObject("Candy", root);
    GameObject* moving = sprite("ImageChopsticks", candy);
    GameObject* turning = world.createObject("ImageChopsticks2", candy);
    for (int n = 1; n <= game::BSomScript::kLayers; ++n) {
      GameObject* layer = world.createObject(game::BSomScript::layerName(n), turning);
      GameObject* bands = world.createObject("ImageSom", layer);
      for (int j = 1; j <= 6; ++j) sprite("Image" + std::to_string(j), bands);
      sprite("ImageSomLine", layer);
    }
    candy->setActive(false);  // as in the scene: its components wake when the candy is first shown
    som = candy->addComponent<game::BSomScript>();
    som->mainGameManger = &mg->gameObject();
    som->chopsticksObject = moving;
    som->chopsticksObject2 = turning;
    som->objKind = "Make";
    animate(candy);
    setRole(8, candy);
  }
};

}  // namespace shoptest
