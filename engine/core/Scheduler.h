#pragma once
// Runs routines: resumes each one when what it waits for has come.
//
// A routine may belong to a component; it then ends silently (its frame is destroyed without
// resuming) when that component is destroyed or stopped.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/time/Routine.h"

namespace engine {

class Clock;
class Component;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  ~Scheduler();

  // Runs the routine up to its first wait. `owner` may be null for engine routines.
  RoutineId start(Routine routine, Component* owner);
  void stop(RoutineId id);
  void stopOwnedBy(const Component* owner);
  bool isRunning(RoutineId id) const;
  size_t count() const;

  // The routines' pass of the frame: game-time and real-time waits that are due, next-frame
  // waits and conditions.
  void resumeFrame();
  // After drawing: routines waiting for the end of the frame.
  void resumeEndOfFrame();

 private:
  struct State {
    RoutineId id;
    Routine::Handle handle;
    Handle<Component> owner;
    bool owned = false;
    double resumeAt = 0;
    uint64_t pass = 0;   // the pass in which it last suspended
    uint64_t frame = 0;  // the frame in which it last suspended
    bool running = false;
    bool cancelled = false;
  };
  void resume(State& s);
  bool ownerGone(const State& s) const;
  void pass(bool endOfFrame);
  void sweep();

  const Clock& clock_;
  std::vector<std::unique_ptr<State>> states_;
  uint64_t nextId_ = 1;
  uint64_t pass_ = 0;
};

}  // namespace engine
