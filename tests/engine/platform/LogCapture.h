#pragma once
// Records what the engine logs while it lives, so tests can check that a fault was reported
// (and reported once).
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

class LogCapture {
 public:
  struct Line {
    engine::log::Level level;
    std::string area;
    std::string text;
  };

  LogCapture() {
    engine::log::resetOnce();
    engine::log::setSink([this](engine::log::Level level, const std::string& area, const std::string& text) {
      lines_.push_back({level, area, text});
    });
  }
  ~LogCapture() {
    engine::log::setSink(nullptr);
    engine::log::resetOnce();
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int count(engine::log::Level level) const {
    int n = 0;
    for (const Line& line : lines_) n += line.level == level ? 1 : 0;
    return n;
  }
  const std::vector<Line>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
};

}  // namespace testing_support
