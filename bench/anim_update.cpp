// One frame of the animation stage with 1,000 animated objects: keyframe animators that move,
// turn, tint and swap the picture of a child and send an event once a loop, and skeletal
// figures of three bones and four slots.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/EngineClasses.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Graphic.h"

namespace {

constexpr int kObjects = 1000;
constexpr double kFrame = 1.0 / 60.0;

// A picture without the render module, so that only the animation is measured.
class Picture : public engine::Graphic {};

const char* kController = R"({"layers": [{"default": "bob", "states": {"bob": {"length": 1.5, "loop": true,
  "tracks": [
    {"path": "Body", "property": "position", "ease": "inOut", "keys": [[0, [0, 0]], [0.75, [0, 0.3]], [1.5, [0, 0]]]},
    {"path": "Body", "property": "rotation", "ease": "inOut", "keys": [[0, -3], [0.75, 3], [1.5, -3]]},
    {"path": "Body", "property": "color", "keys": [[0, "#FFFFFF"], [1.5, "#FFD0E0"]]},
    {"path": "Body", "property": "sprite", "keys": [[0, "MainGame/a"], [0.75, "MainGame/b"]]}],
  "events": [{"time": 0.5, "function": "nobodyListens", "text": "x"}]}}}]})";

const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 1}, {"name": "head", "parent": "body", "y": 1.5}],
  "slots": [{"name": "body", "bone": "body", "attachment": "body"}, {"name": "head", "bone": "head", "attachment": "head"},
            {"name": "face", "bone": "head", "attachment": "smile"}, {"name": "arm", "bone": "body", "attachment": "arm"}],
  "skins": {"a": {"body": {"body": {"sprite": "C/body"}}, "head": {"head": {"sprite": "C/head"}},
                  "face": {"smile": {"sprite": "C/smile"}, "frown": {"sprite": "C/frown"}}, "arm": {"arm": {"sprite": "C/arm"}}}},
  "animations": {"idle": {"duration": 2, "bones": {
      "body": {"scale": [[0, [1, 1], "inOut"], [1, [1.03, 0.97], "inOut"], [2, [1, 1]]]},
      "head": {"rotate": [[0, 0, "inOut"], [1, 3, "inOut"], [2, 0]]}},
    "slots": {"face": {"attachment": [[0, "smile"], [1.8, "frown"]]}}}}})";

void BM_AnimatorFrame(benchmark::State& state) {
  engine::log::setQuiet(true);  // nobody handles the event; that is reported once
  engine::World world;
  auto controller = engine::AnimatorController::fromJson(nlohmann::json::parse(kController), "bench");
  for (int i = 0; i < kObjects; ++i) {
    engine::GameObject* o = world.createObject("Candy" + std::to_string(i));
    world.createObject("Body", o)->addComponent<Picture>();
    auto* a = o->addComponent<engine::Animator>();
    a->setController(controller);
    a->play("bob", 0, static_cast<float>(i % 100) / 100.0f);  // not all in step
  }
  for (auto _ : state) {
    world.clock().beginFrame(kFrame);
    engine::advanceAnimation(world);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_AnimatorFrame)->Unit(benchmark::kMicrosecond);

void BM_SkeletonFrame(benchmark::State& state) {
  engine::registerEngineClasses();  // the slots draw with SpriteRenderer
  engine::World world;
  auto skeleton = engine::SkeletonData::fromJson(nlohmann::json::parse(kSkeleton), "bench");
  for (int i = 0; i < kObjects; ++i) {
    auto* s = world.createObject("Guest" + std::to_string(i))->addComponent<engine::SkeletonAnimation>();
    s->setSkeleton(skeleton);
    s->setSkin("a");
    s->setAnimation(0, "idle", true);
  }
  for (auto _ : state) {
    world.clock().beginFrame(kFrame);
    engine::advanceAnimation(world);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SkeletonFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
