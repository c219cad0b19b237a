#pragma once
// Records what the program would start (links, the pictures folder, shared files) instead of
// starting it, and puts the real launcher back afterwards.
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ExternalLink.h"

namespace testsupport {

class RecordingLauncher {
 public:
  // `succeed`: what the launcher answers, i.e. whether the desktop had a program for it.
  explicit RecordingLauncher(bool succeed = true)
      : succeed(succeed), previous_(engine::setLauncher([this](const std::vector<std::string>& argv) {
          runs.push_back(argv);
          return this->succeed;
        })) {}
  ~RecordingLauncher() { engine::setLauncher(std::move(previous_)); }
  RecordingLauncher(const RecordingLauncher&) = delete;
  RecordingLauncher& operator=(const RecordingLauncher&) = delete;

  std::vector<std::vector<std::string>> runs;
  bool succeed;

 private:
  engine::Launcher previous_;
};

}  // namespace testsupport
