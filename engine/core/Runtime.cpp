#include "engine/core/Runtime.h"

#include "engine/core/Assert.h"

namespace engine {

void Runtime::step(double seconds) {
  SUGAR_ASSERT(!stepping_, "Runtime::step called from inside a frame");
  stepping_ = true;
  World& w = world_;
  w.clock().beginFrame(seconds);
  for (auto& h : hooks.input) h(w);
  w.runStarts();
  for (int i = w.clock().takeFixedSteps(); i > 0; --i) w.runFixedUpdates();
  w.runUpdates();
  w.scheduler().resumeFrame();
  for (auto& h : hooks.animate) h(w);
  w.runLateUpdates();
  for (auto& h : hooks.settle) h(w);
  if (drawing) {
    for (auto& h : hooks.draw) h(w);
    for (auto& h : hooks.afterRender) h(w);
  }
  w.scheduler().resumeEndOfFrame();
  w.flushDestroyed();
  for (auto& h : hooks.endOfFrame) h(w);
  stepping_ = false;
}

}  // namespace engine
