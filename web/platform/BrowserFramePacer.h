#pragma once
// Frame lengths in a browser, which owns the loop: the page runs one frame per animation frame
// and nothing here ever waits. Fixed: every frame lasts exactly 1/60 s (the test mode whose
// pictures match the desktop's headless ones frame for frame).
#include <emscripten.h>

#include "engine/time/FramePacer.h"

namespace engine::web {

class BrowserFramePacer final : public FramePacer {
 public:
  explicit BrowserFramePacer(bool fixed) : fixed_(fixed) {}
  double nextFrame() override {
    if (fixed_) return 1.0 / 60.0;
    const double now = emscripten_get_now();
    const double seconds = last_ > 0 ? (now - last_) / 1000.0 : 1.0 / 60.0;
    last_ = now;
    return seconds;
  }

 private:
  bool fixed_;
  double last_ = 0;
};

}  // namespace engine::web
