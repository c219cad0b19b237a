#pragma once
// One frame of the game, in this order:
//   input → starts → fixed steps → updates → routines (time, next frame, conditions)
//   → animation and skeleton advance (their events fire here) → late updates → settle → draw
//   → after-render callbacks → end-of-frame routines → destruction → scene load completion
//
// The stages owned by other engine modules (input, animation, drawing) plug in as hooks, so
// the core knows none of them.
#include <functional>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Runtime {
 public:
  using Hook = std::function<void(World&)>;
  struct Hooks {
    std::vector<Hook> input;        // fill this frame's input state
    std::vector<Hook> animate;      // keyframe and skeleton advance
    std::vector<Hook> settle;       // after the late updates, drawn or not: what the frame's
                                    // changes decide before it is drawn (the focus ring)
    std::vector<Hook> draw;         // build and submit the draw list
    std::vector<Hook> afterRender;  // cameras' after-render callbacks (screen capture)
    std::vector<Hook> endOfFrame;   // scene load completion and bookkeeping
  };

  explicit Runtime(World& world) : world_(world) {}

  Hooks hooks;
  // When false the draw and after-render stages are skipped (headless runs without pictures).
  bool drawing = true;

  // Runs one frame that lasted `seconds` (unscaled). Never from inside a frame (a hook or a
  // component stepping the world again breaks the frame order; asserted).
  void step(double seconds);

 private:
  World& world_;
  bool stepping_ = false;
};

}  // namespace engine
