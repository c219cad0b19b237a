#pragma once
// A stand for the decoration tests: the game's services (sound with the decoration's clips, a
// main camera, the animation stage), a day controller on "MainGameManager" whose decoration
// holder receives the candy, and candy templates written as JSON into a scratch content folder
// from a shape (how many positions each stage has), so that every test loads its candy the way
// the game does.
//
// World layout: the camera at the origin shows 100 px to a unit, so screen pixel
// (640 + 100 x, 960 - 100 y) is world point (x, y). Position n (1-based) of every stage sits at
// (1.5 n - 4.5, 2).
//
// Template "deco/Candy" (names as the game expects them):
//   Candy            DecoScript, DecoAniEventScript (DecoObject Candy), Animator "anims/Candy"
//                    (one state per position on layer digit - 1, ending with "guideend/<n>";
//                    "Finish" on layer 0, ending with "func/giveend")
//     ImageChopsticks   sprite, order 5
//     Base, Modify1.., Deco1.., Topping1.., Finish       stage objects, inactive
//       Image1          inactive; ImageSom (Image1..Image6, orders 11..16), ImageSomLine (17),
//                       ImagePattern (finish only: a mask over orders (10, 20])
//       ImageMore       a second image object of the same structure
//       Guide           GuideScript; <Stage>Pos1.. positions, inactive, closed, with a box
//                       collider and a "Marker" child sprite
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/deco/DecoAniEventScript.h"
#include "game/deco/DecoScript.h"
#include "game/deco/GuideEffectScript.h"
#include "game/deco/GuidePosScript.h"
#include "game/deco/GuideScript.h"
#include "game/services/SoundManager.h"
#include "game/services/UtilsScript.h"
#include "game/shop/MainGameScript.h"

namespace decotest {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::DecoScript;
using game::GuidePosScript;
using Json = nlohmann::json;
using State = DecoScript::DECOSTATE;
using Sub = DecoScript::SUBDECOSTATE;

// Positions per stage; the base and the finish always exist.
struct Shape {
  int base = 1;
  std::vector<int> modify;
  std::vector<int> deco;
  std::vector<int> topping;
  int finish = 1;
  int guideKind = 0;     // of every position
  float endTime = 2.0f;  // of every position
  // Position names are <stage>Pos<n>; these replace the names of the base's first positions.
  std::vector<std::string> names;
};

// Every event of a run, in order.
class Events : public testsupport::EventJournal {
 public:
  using EventJournal::EventJournal;
  // "object:state@layer" of every keyframe state started.
  std::vector<std::string> anims() const {
    std::vector<std::string> out;
    for (const auto& [kind, f] : all)
      if (kind == "anim")
        out.push_back(f.value("object", "") + ":" + f.value("state", "") + "@" + std::to_string(f.value("layer", -9)));
    return out;
  }
};

inline int count(const std::vector<std::string>& list, const std::string& item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// The stage objects of a shape, in the order the decoration meets them.
inline std::vector<std::pair<std::string, int>> stagesOf(const Shape& s) {
  std::vector<std::pair<std::string, int>> out{{"Base", s.base}};
  for (size_t i = 0; i < s.modify.size(); ++i) out.emplace_back("Modify" + std::to_string(i + 1), s.modify[i]);
  for (size_t i = 0; i < s.deco.size(); ++i) out.emplace_back("Deco" + std::to_string(i + 1), s.deco[i]);
  for (size_t i = 0; i < s.topping.size(); ++i) out.emplace_back("Topping" + std::to_string(i + 1), s.topping[i]);
  out.emplace_back("Finish", s.finish);
  return out;
}

inline std::string positionName(const Shape& s, const std::string& stage, int n) {
  if (stage == "Base" && static_cast<size_t>(n) <= s.names.size()) return s.names[static_cast<size_t>(n - 1)];
  return stage + "Pos" + std::to_string(n);
}

class DecoStand : public gametest::GameWorld {
 public:
  static constexpr const char* kClips[] = {"snd02", "snd03", "snd06", "snd08", "snd10", "snd16"};
  static constexpr int kLayers = 4;

  DecoStand() {
    engine::installAnimation(runtime);
    writeCommonContent();
    makeSound();
    GameObject* cam = world.createObject("Main Camera");
    camera = cam->addComponent<engine::Camera>();
    camera->isMain = true;
    GameObject* manager = world.createObject("MainGameManager");
    mg = manager->addComponent<game::MainGameScript>();
    mg->setEnabled(false);  // only its serving steps are used; the day itself never starts
    holder = world.createObject("DecoHolder");
    for (int i = 0; i < 10; ++i) mg->mainGameObjects.push_back(nullptr);
    mg->mainGameObjects[9] = holder;
  }

  // Writes the candy template of `shape` and places a copy in the holder.
  DecoScript* place(const Shape& shape) {
    writeCandy(shape);
    candy = engine::instantiate(library->loadTemplate("deco/Candy"), holder);
    EXPECT_NE(candy, nullptr);
    deco = candy ? candy->getComponent<DecoScript>() : nullptr;
    return deco;
  }
  // The six-band colours of a plain sugar and of a rainbow one.
  static game::OrderData::CandyColors plain(engine::Color c) { return {c, c, c, c, c, c}; }
  static game::OrderData::CandyColors rainbow() {
    return {engine::Color{1, 0, 0, 1}, engine::Color{1, 0.5f, 0, 1}, engine::Color{1, 1, 0, 1},
            engine::Color{0, 1, 0, 1}, engine::Color{0, 0, 1, 1},    engine::Color{0.5f, 0, 1, 1}};
  }
  // Places the candy and starts it with a plain red sugar and a black outline.
  DecoScript* start(const Shape& shape) {
    place(shape);
    if (deco) deco->startDeco(0, plain({1, 0, 0, 1}), engine::Color::black());
    return deco;
  }

  GameObject* object(const std::string& name) const {
    return candy ? game::UtilsScript::findChildObject(candy, name) : nullptr;
  }
  GuidePosScript* pos(const std::string& name) const {
    GameObject* g = object(name);
    return g ? g->getComponent<GuidePosScript>() : nullptr;
  }
  // Names of the stage objects of the shape that are active, in template order.
  std::vector<std::string> visibleStages(const Shape& shape) const {
    std::vector<std::string> out;
    for (const auto& [name, n] : stagesOf(shape))
      if (GameObject* g = object(name); g && g->activeSelf()) out.push_back(name);
    return out;
  }

  static Vec2 screenOf(Vec2 w) { return {640 + 100 * w.x, 960 - 100 * w.y}; }
  static Vec2 placeOf(int n) { return {1.5f * n - 4.5f, 2}; }
  // Taps a world point: a press in one frame, the release in the next.
  void tapWorld(Vec2 at) {
    input.press(screenOf(at));
    step();
    input.release();
    step();
  }
  void touch(const std::string& position) {
    GameObject* g = object(position);
    ASSERT_NE(g, nullptr) << position;
    tapWorld(g->transform.position().xy());
  }
  // Touches every position of the present stage and lets their animations end.
  void completeStage() {
    GameObject* stage = deco->curGameObject.get();
    ASSERT_NE(stage, nullptr);
    auto* guide = DecoScript::getGuideScript(stage);
    if (guide)
      for (const auto& p : guide->GuidePos) touch(p->name);
    run(0.6);
  }
  // Live guide effects in the world (not on their way out).
  int liveEffects() const {
    int n = 0;
    world.forEachObject([&n](GameObject& g) {
      if (g.getComponent<game::GuideEffectScript>() && !g.destroyRequested()) ++n;
      return true;
    });
    return n;
  }

  engine::Camera* camera = nullptr;
  game::SoundManager* sound = nullptr;
  game::MainGameScript* mg = nullptr;
  GameObject* holder = nullptr;
  GameObject* candy = nullptr;
  DecoScript* deco = nullptr;

 private:
  void makeSound() {
    writeClipTable(kClips, 800);
    sound = makeSoundService();
  }

  // The guide effect with its three variants.
  void writeCommonContent() {
    content.write("anims/GuideEffect.json", R"({ "layers": [ { "name": "Base", "states": {
      "effect1": { "length": 1, "loop": true }, "effect2": { "length": 1, "loop": true } } } ] })");
    content.write("skeletons/GuideEffect.json", R"({ "bones": [ { "name": "root" } ], "slots": [],
      "skins": { "default": {} }, "animations": { "animation": { "duration": 1.0 } } })");
    content.write("templates/deco/GuideEffect.json", R"({ "root": { "name": "GuideEffect", "components": [
        { "type": "GuideEffectScript" }, { "type": "Animator", "controller": "anims/GuideEffect" } ],
      "children": [
        { "name": "Effect1", "active": false, "components": [ { "type": "SpriteRenderer" } ] },
        { "name": "Effect2", "active": false, "components": [ { "type": "SpriteRenderer" } ] },
        { "name": "Effect3", "active": false, "children": [
          { "name": "effectend", "components": [ { "type": "SkeletonAnimation", "skeleton": "skeletons/GuideEffect" } ] } ] } ] } })");
  }

  static Json sprite(const std::string& name, int order, bool active = true) {
    return {{"name", name}, {"active", active}, {"components", Json::array({{{"type", "SpriteRenderer"}, {"sortingOrder", order}}})}};
  }
  // An image object: six bands below "ImageSom" and an outline.
  static Json image(const std::string& name, bool withPattern) {
    Json bands = Json::array();
    for (int k = 1; k <= 6; ++k) bands.push_back(sprite("Image" + std::to_string(k), 10 + k));
    Json children = Json::array({{{"name", "ImageSom"}, {"children", bands}}, sprite("ImageSomLine", 17)});
    if (withPattern)
      children.push_back({{"name", "ImagePattern"},
                          {"components", Json::array({{{"type", "SpriteMask"}, {"isCustomRangeActive", true},
                                                       {"backSortingOrder", 10}, {"frontSortingOrder", 20}}})}});
    return {{"name", name}, {"active", false}, {"children", children}};
  }

  void writeCandy(const Shape& shape) {
    Json stages = Json::array();
    Json layers = Json::array();
    for (int l = 0; l < kLayers; ++l) layers.push_back({{"name", "L" + std::to_string(l)}, {"states", Json::object()}});
    layers[0]["states"]["Finish"] = {
        {"length", 1}, {"events", Json::array({{{"time", 1}, {"function", "setAniAction"}, {"text", "func/giveend"}}})}};
    Json fields = {{"type", "DecoScript"}, {"ModifyObjects", Json::array()}, {"DecoObjects", Json::array()},
                   {"ToppingObjects", Json::array()}, {"FinishObjects", Json::array()}};
    for (const auto& [stage, positions] : stagesOf(shape)) {
      const std::string path = "Candy/" + stage;
      if (stage == "Base") fields["srcObject"] = path;
      else if (stage.starts_with("Modify")) fields["ModifyObjects"].push_back(path);
      else if (stage.starts_with("Deco")) fields["DecoObjects"].push_back(path);
      else if (stage.starts_with("Topping")) fields["ToppingObjects"].push_back(path);
      else fields["FinishObjects"].push_back(path);

      Json guidePos = Json::array();
      Json posObjects = Json::array();
      for (int n = 1; n <= positions; ++n) {
        const std::string name = positionName(shape, stage, n);
        guidePos.push_back(path + "/Guide/" + name);
        const Vec2 at = placeOf(n);
        posObjects.push_back(
            {{"name", name},
             {"active", false},
             {"position", {at.x, at.y}},
             {"components", Json::array({{{"type", "GuidePosScript"}, {"GuideKind", shape.guideKind},
                                          {"EndTime", shape.endTime}, {"guidePrefab", "deco/GuideEffect"},
                                          {"DecoObject", "Candy"}, {"mainGameObject", "Candy"}},
                                         {{"type", "BoxCollider2D"}, {"size", {1, 1}}}})},
             {"children", Json::array({sprite("Marker", 30)})}});
        const char last = name.back();
        if (last >= '1' && last <= '0' + kLayers)
          layers[last - '1']["states"][name] = {
              {"length", 0.5},
              {"events", Json::array({{{"time", 0.5}, {"function", "setActionInfo"}, {"text", "guideend/" + std::to_string(n)}}})}};
        else if (last == '0')
          layers[0]["states"][name] = {{"length", 0.5}};
      }
      Json children = Json::array({image("Image1", stage == "Finish"), image("ImageMore", false)});
      children.push_back({{"name", "Guide"},
                          {"components", Json::array({{{"type", "GuideScript"}, {"DecoObject", "Candy"}, {"GuidePos", guidePos}}})},
                          {"children", posObjects}});
      stages.push_back({{"name", stage},
                        {"active", false},
                        {"components", Json::array({{{"type", "DecoAniEventScript"}, {"DecoObject", "Candy"},
                                                     {"ImageObjects", {path + "/Image1", path + "/ImageMore"}}}})},
                        {"children", children}});
    }
    stages.insert(stages.begin(), sprite("ImageChopsticks", 5));
    content.write("anims/Candy.json", Json{{"layers", layers}}.dump());
    const Json root = {{"name", "Candy"},
                       {"components", Json::array({fields,
                                                   {{"type", "DecoAniEventScript"}, {"DecoObject", "Candy"}},
                                                   {{"type", "Animator"}, {"controller", "anims/Candy"}}})},
                       {"children", stages}};
    content.write("templates/deco/Candy.json", Json{{"root", root}}.dump());
  }
};

}  // namespace decotest
