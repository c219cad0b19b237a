#pragma once
// A world with the animation stage plugged in, a scratch content folder for controller and
// skeleton files, and small components that record the messages animation events send.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineClasses.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/data/ClassRegistry.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/ScratchDir.h"
#include "engine/render/Graphic.h"

namespace animtest {

using Lines = std::vector<std::string>;

// Writes "<who>:<text>" for every "onCue" message; `react` may answer (play another state…).
class CueListener : public engine::Component {
 public:
  CueListener(Lines& journal, std::string who) : journal_(journal), who_(std::move(who)) {}
  std::function<void(const std::string&)> react;
  void cue(const std::string& text) {
    journal_.push_back(who_ + ":" + text);
    if (react) react(text);
  }
  static void describe(engine::ClassBuilder<CueListener>& c) { c.message("onCue", &CueListener::cue); }

 private:
  Lines& journal_;
  std::string who_;
};

// A second class that declares the same message.
class CueCounter : public engine::Component {
 public:
  explicit CueCounter(Lines& journal) : journal_(journal) {}
  void cue(std::string text) { journal_.push_back("counter:" + text); }
  static void describe(engine::ClassBuilder<CueCounter>& c) { c.message("onCue", &CueCounter::cue); }

 private:
  Lines& journal_;
};

// Declares another message only; must never hear "onCue".
class Bystander : public engine::Component {
 public:
  explicit Bystander(Lines& journal) : journal_(journal) {}
  void other(const std::string& text) { journal_.push_back("bystander:" + text); }
  static void describe(engine::ClassBuilder<Bystander>& c) { c.message("onOther", &Bystander::other); }

 private:
  Lines& journal_;
};

// Something with a picture, without the render module.
class Picture : public engine::Graphic {};

// The fields of every event of one kind recorded while it lives.
class EventRecorder {
 public:
  EventRecorder(engine::EventLog& log, std::string kind) : log_(log), kind_(std::move(kind)) {
    id_ = log_.listen([this](const std::string& k, const nlohmann::json& fields) {
      if (k == kind_) events.push_back(fields);
    });
  }
  ~EventRecorder() { log_.unlisten(id_); }
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;
  std::vector<nlohmann::json> events;

 private:
  engine::EventLog& log_;
  std::string kind_;
  int id_ = 0;
};

inline Lines take(Lines& lines) {
  Lines out;
  out.swap(lines);
  return out;
}

struct Stage {
  Lines journal;  // outlives the world
  testing_support::ScratchDir dir;
  engine::ContentLibrary library{dir.path()};
  engine::EventLog log;
  engine::World world;
  engine::Runtime runtime{world};

  Stage() {
    engine::registerEngineClasses();
    world.setService(&log);
    auto& r = engine::ClassRegistry::instance();
    r.add<CueListener>("AnimTestCueListener");
    r.add<CueCounter>("AnimTestCueCounter");
    r.add<Bystander>("AnimTestBystander");
    runtime.hooks.animate.push_back(engine::advanceAnimation);
  }

  void step(double seconds) { runtime.step(seconds); }
  void steps(const std::vector<double>& frames) {
    for (double f : frames) runtime.step(f);
  }

  std::shared_ptr<const engine::AnimatorController> controller(const std::string& json,
                                                               const std::string& name = "Test") {
    dir.write("anims/" + name + ".json", json);
    return engine::AnimatorController::load(library, "anims/" + name);
  }
  std::shared_ptr<const engine::SkeletonData> skeleton(const std::string& json, const std::string& name = "Figure") {
    dir.write("skeletons/" + name + ".json", json);
    return engine::SkeletonData::load(library, "skeletons/" + name);
  }

  // An object with an Animator playing `json`.
  engine::Animator* animated(const std::string& name, const std::string& json, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = world.createObject(name, parent);
    auto* a = o->addComponent<engine::Animator>();
    a->setController(controller(json, name));
    return a;
  }
};

}  // namespace animtest
