#pragma once
// The services every front-end test stands on, built in code: the game state, the sound service
// with its clips, the transition service with a stand-in cover (six one-second states ending with
// their events), a main camera at the origin, the animation stage, and scratch content with the
// animations and skeletons the front end's objects play.
//
// The camera shows 12.8 × 19.2 units at 100 px a unit: screen pixel (640 + 100 x, 960 - 100 y) is
// world point (x, y).
#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionScript.h"
#include "game/services/SoundManager.h"

namespace fronttest {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// Every event of a run, in order.
class Events : public testsupport::EventJournal {
 public:
  using EventJournal::EventJournal;
  // "object:state" of every state started.
  Lines anims() const {
    Lines out;
    for (const Json& e : of("anim")) out.push_back(e.value("object", "") + ":" + e.value("state", ""));
    return out;
  }
  // "kind scene" of every transition that started ("CLOSE Menu1Scene", "NONE MainGameScene").
  Lines transitions() const {
    Lines out;
    for (const Json& e : of("transition"))
      if (e.value("phase", "") == "start") out.push_back(e.value("kind", "") + " " + e.value("scene", ""));
    return out;
  }
  // "kind open|closed" of every popup record.
  Lines popups() const {
    Lines out;
    for (const Json& e : of("popup")) out.push_back(e.value("kind", "") + (e.value("open", false) ? " open" : " closed"));
    return out;
  }
  std::vector<int> stages() const {
    std::vector<int> out;
    for (const Json& e : of("stage")) out.push_back(e.value("GameStage", -1));
    return out;
  }
};

inline bool contains(const Lines& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
inline int count(const Lines& list, const std::string& item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

class FrontWorld : public gametest::GameWorld {
 public:
  static constexpr const char* kClips[] = {"button", "intro", "menu", "ending", "splash", "cheer"};
  static constexpr const char* kScenes[] = {"TitleScene", "Menu1Scene", "MainGameScene"};

  // Every event since the world was made, its start-up frames included.
  Events fromTheStart{log};

  FrontWorld() {
    engine::installAnimation(runtime);
    writeContent();
    EXPECT_TRUE(audio.loadClipTable(content.path() / "audio/clips.json"));
    for (const char* scene : kScenes) writeScene(scene, R"({ "objects": [ { "name": "Arrived" } ] })");
    gm = world.createObject("GameManager")->addComponent<game::GameManager>();
    sound = makeSoundService();
    makeTransition();
    GameObject* cam = world.createObject("Main Camera");
    camera = cam->addComponent<engine::Camera>();
    camera->isMain = true;
    world.keepAcrossScenes(cam);
  }

  // An object under `parent` with an Animator playing "anims/Front".
  GameObject* animated(const std::string& name, GameObject* parent = nullptr) {
    GameObject* g = world.createObject(name, parent);
    EXPECT_TRUE(g->addComponent<engine::Animator>()->setController("anims/Front"));
    return g;
  }
  // An object under `parent` carrying the skeleton "skeletons/<skeleton>".
  engine::SkeletonAnimation* figure(const std::string& name, const std::string& skeleton, GameObject* parent = nullptr) {
    auto* s = world.createObject(name, parent)->addComponent<engine::SkeletonAnimation>();
    EXPECT_TRUE(s->setSkeleton("skeletons/" + skeleton));
    return s;
  }
  GameObject* sprite(const std::string& name, GameObject* parent = nullptr) {
    GameObject* g = world.createObject(name, parent);
    g->addComponent<engine::SpriteRenderer>();
    return g;
  }

  void pressKey(engine::Key key) {
    input.pressKey(key);
    step();
    input.releaseKey(key);
  }
  static Vec2 screenOf(Vec2 world) { return {640 + 100 * world.x, 960 - 100 * world.y}; }
  void tapWorld(Vec2 at) {
    input.press(screenOf(at));
    step();
    input.release();
    step();
  }
  // Steps until the opening or closing that runs now has ended (each lasts one second), and the
  // scene change behind a closing has happened.
  void finishTransition() { run(1.3); }

  engine::AudioChannel* music() const { return sound->musicChannel(); }
  std::string musicClip() const {
    const auto* channel = sound->musicChannel();
    return channel && channel->clip() ? channel->clip()->name : "";
  }

  game::GameManager* gm = nullptr;
  game::SoundManager* sound = nullptr;
  game::TransitionScript* transition = nullptr;
  GameObject* cover = nullptr;
  engine::Camera* camera = nullptr;

 private:
  void writeContent() {
    writeClipTable(kClips, 8000);
    // Every state the front end's objects play, one second long; "selectAni" on a second layer.
    content.write("anims/Front.json", R"({ "layers": [
      { "name": "Base", "states": {
        "MoveMenu": { "length": 1 }, "MoveCanvas": { "length": 1 }, "ScrollOpen": { "length": 1 },
        "ScrollClose": { "length": 1 }, "open": { "length": 1 }, "x": { "length": 1 }, "y": { "length": 1 } } },
      { "name": "Select", "states": { "selectAni": { "length": 1, "loop": true } } } ] })");
    content.write("skeletons/Balloon.json", skeleton("stage", 1, 5, R"("idle": { "duration": 3 })"));
    content.write("skeletons/Zumo.json",
                  skeleton("zumo", 1, 1, R"("idle": { "duration": 2 }, "result02": { "duration": 0.6 })"));
    content.write("skeletons/Guest.json",
                  skeleton("character", 1, 12, R"("result01": { "duration": 1 }, "result02": { "duration": 1 })"));
  }

  // Skins <prefix>01 … <prefix><last>, one picture each.
  static std::string skeleton(const std::string& prefix, int first, int last, const std::string& animations) {
    std::string skins;
    for (int k = first; k <= last; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%02d", prefix.c_str(), k);
      skins += std::string(k > first ? ", " : "") + "\"" + name + "\": { \"body\": { \"body\": { \"sprite\": \"Characters/" +
               name + "\" } } }";
    }
    return R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "body", "bone": "root", "attachment": "body" } ],
      "skins": { )" + skins + R"( }, "animations": { )" + animations + " } }";
  }

  void makeTransition() {
    GameObject* service = world.createObject("TransitionManager");
    cover = world.createObject("Cover", service);
    cover->setActive(false);
    Json states = Json::object();
    for (const char* state : {"closing", "opening", "closing2", "opening2", "closing3", "opening3"}) {
      const bool closing = std::string(state).starts_with("closing");
      states[state] = {{"length", 1.0}, {"events", {{{"time", 1.0}, {"function", closing ? "endClosing" : "endOpening"}}}}};
    }
    service->addComponent<engine::Animator>()->setController(
        engine::AnimatorController::fromJson({{"layers", {{{"states", states}}}}}, "front-transition"));
    transition = service->addComponent<game::TransitionScript>();
    transition->TransitionObject = cover;
  }
};

}  // namespace fronttest
