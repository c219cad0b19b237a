#include "engine/core/EventLog.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

EventLog* EventLog::of(const World& world) { return world.service<EventLog>(); }

void EventLog::emit(const World& world, const std::string& kind, nlohmann::json fields) {
  if (EventLog* log = of(world)) log->emit(kind, std::move(fields));
}

void EventLog::emit(const std::string& kind, nlohmann::json fields) {
  // Listeners may add or remove listeners (theirs included) while they run, which moves the
  // list. Ids grow in the list's order, so walk by id: each listener still there hears the
  // event once, one added meanwhile hears it too, one removed meanwhile does not.
  int last = 0;
  for (;;) {
    auto next = std::find_if(listeners_.begin(), listeners_.end(), [last](const Entry& e) { return e.id > last; });
    if (next == listeners_.end()) return;
    last = next->id;
    const std::shared_ptr<Listener> running = next->listener;
    (*running)(kind, fields);
  }
}

int EventLog::listen(Listener listener) {
  const int id = nextId_++;
  listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
  return id;
}

void EventLog::unlisten(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

}  // namespace engine
