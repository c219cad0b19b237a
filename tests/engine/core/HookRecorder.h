#pragma once
// A component that writes down every hook the engine calls on it ("crate.awake",
// "crate.update", …), and can run a test's own code inside any hook.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hooktest {

class Journal {
 public:
  void add(const std::string& line) { lines_.push_back(line); }
  // Everything written since the last take.
  std::vector<std::string> take() {
    std::vector<std::string> out = std::move(lines_);
    lines_.clear();
    return out;
  }
  const std::vector<std::string>& lines() const { return lines_; }
  int count(const std::string& line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
  }

 private:
  std::vector<std::string> lines_;
};

class Recorder : public engine::Component {
 public:
  using Action = std::function<void(Recorder&)>;
  Recorder(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  // Runs `action` every time `hook` ("awake", "update", "onDestroy", …) is called, after it is
  // written down.
  Recorder& on(const std::string& hook, Action action) {
    actions_[hook] = std::move(action);
    return *this;
  }
  // Leaves the fixed, late and per-frame updates out of the journal (they still run actions).
  bool quietFrames = false;
  const std::string& tag() const { return tag_; }

  void awake() override { hook("awake", false); }
  void onEnable() override { hook("onEnable", false); }
  void start() override { hook("start", false); }
  void fixedUpdate() override { hook("fixedUpdate", quietFrames); }
  void update() override { hook("update", quietFrames); }
  void lateUpdate() override { hook("lateUpdate", quietFrames); }
  void onDisable() override { hook("onDisable", false); }
  void onDestroy() override { hook("onDestroy", false); }

 private:
  void hook(const std::string& name, bool quiet) {
    if (!quiet) journal_.add(tag_ + "." + name);
    if (auto it = actions_.find(name); it != actions_.end()) it->second(*this);
  }
  Journal& journal_;
  std::string tag_;
  std::map<std::string, Action> actions_;
};

using Lines = std::vector<std::string>;

}  // namespace hooktest
