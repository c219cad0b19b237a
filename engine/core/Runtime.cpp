#include "engine/core/Runtime.h"

namespace engine {

void Runtime::step(double seconds) {
  World& w = world_;
  w.clock().beginFrame(seconds);
  for (auto& h : hooks.input) h(w);
  w.runStarts();
  for (int i = w.clock().takeFixedSteps(); i > 0; --i) w.runFixedUpdates();
  w.runUpdates();
  w.scheduler().resumeFrame();
  for (auto& h : hooks.animate) h(w);
  w.runLateUpdates();
  if (drawing) {
    for (auto& h : hooks.draw) h(w);
    for (auto& h : hooks.afterRender) h(w);
  }
  w.scheduler().resumeEndOfFrame();
  w.flushDestroyed();
  for (auto& h : hooks.endOfFrame) h(w);
}

}  // namespace engine
