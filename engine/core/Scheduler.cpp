#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {
// A wait of t seconds that started at time T resumes at the first pass with time >= T + t;
// this slack keeps float sums (thirty frames of 1/30 s) from costing an extra frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
  for (auto& s : states_)
    if (s->handle) s->handle.destroy();
}

RoutineId Scheduler::start(Routine routine, Component* owner) {
  auto state = std::make_unique<State>();
  state->id = {nextId_++};
  state->handle = routine.release();
  state->owner = owner;
  state->owned = owner != nullptr;
  if (!state->handle) return {};
  State& s = *state;
  states_.push_back(std::move(state));
  resume(s);
  return s.id;
}

void Scheduler::resume(State& s) {
  s.running = true;
  s.handle.promise().wait = WaitKind::None;
  s.handle.resume();
  s.running = false;
  auto& p = s.handle.promise();
  s.pass = pass_;
  s.frame = clock_.frameCount();
  if (p.wait == WaitKind::Seconds) s.resumeAt = clock_.time() + p.seconds;
  if (p.wait == WaitKind::RealSeconds) s.resumeAt = clock_.unscaledTime() + p.seconds;
}

bool Scheduler::ownerGone(const State& s) const { return s.owned && !s.owner; }

void Scheduler::stop(RoutineId id) {
  for (auto& s : states_)
    if (s->id == id) s->cancelled = true;
}

void Scheduler::stopOwnedBy(const Component* owner) {
  for (auto& s : states_)
    if (s->owned && s->owner.get() == owner) s->cancelled = true;
}

bool Scheduler::isRunning(RoutineId id) const {
  for (auto& s : states_)
    if (s->id == id) return !s->cancelled && !ownerGone(*s) && s->handle && !s->handle.done();
  return false;
}

size_t Scheduler::count() const {
  size_t n = 0;
  for (auto& s : states_)
    if (!s->cancelled && !ownerGone(*s) && !s->handle.done()) ++n;
  return n;
}

void Scheduler::resumeFrame() { pass(false); }
void Scheduler::resumeEndOfFrame() { pass(true); }

void Scheduler::pass(bool endOfFrame) {
  const uint64_t thisPass = ++pass_;
  // Routines started during this pass are appended and wait for a later pass.
  for (size_t i = 0; i < states_.size(); ++i) {
    State& s = *states_[i];
    if (s.cancelled || ownerGone(s) || s.handle.done() || s.pass >= thisPass) continue;
    auto& p = s.handle.promise();
    bool due = false;
    if (endOfFrame) {
      due = p.wait == WaitKind::EndOfFrame;
    } else {
      switch (p.wait) {
        case WaitKind::Seconds: due = clock_.time() + kTimeSlack >= s.resumeAt; break;
        case WaitKind::RealSeconds: due = clock_.unscaledTime() + kTimeSlack >= s.resumeAt; break;
        // Not the pass of the frame it waited in (a routine started in start or update).
        case WaitKind::NextFrame: due = clock_.frameCount() > s.frame; break;
        case WaitKind::Until: due = !p.condition || p.condition(); break;
        default: break;
      }
    }
    if (due) resume(*states_[i]);
  }
  sweep();
}

void Scheduler::sweep() {
  std::erase_if(states_, [this](const std::unique_ptr<State>& s) {
    if (s->running) return false;
    if (s->cancelled || ownerGone(*s) || s->handle.done()) {
      s->handle.destroy();
      return true;
    }
    return false;
  });
}

}  // namespace engine
