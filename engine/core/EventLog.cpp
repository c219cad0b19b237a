#include "engine/core/EventLog.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {
namespace {
struct Entry {
  int id;
  // Shared so that a listener that is running stays alive when it removes itself.
  std::shared_ptr<EventLog::Listener> listener;
};
std::vector<Entry>& listeners() {
  static std::vector<Entry> list;
  return list;
}
int gNextId = 1;
}  // namespace

void EventLog::emit(const std::string& kind, nlohmann::json fields) {
  // Listeners may add or remove listeners (theirs included) while they run, which moves the
  // list. Ids grow in the list's order, so walk by id: each listener still there hears the
  // event once, one added meanwhile hears it too, one removed meanwhile does not.
  auto& list = listeners();
  int last = 0;
  for (;;) {
    auto next = std::find_if(list.begin(), list.end(), [last](const Entry& e) { return e.id > last; });
    if (next == list.end()) return;
    last = next->id;
    const std::shared_ptr<Listener> running = next->listener;
    (*running)(kind, fields);
  }
}

int EventLog::listen(Listener listener) {
  const int id = gNextId++;
  listeners().push_back({id, std::make_shared<Listener>(std::move(listener))});
  return id;
}

void EventLog::unlisten(int id) {
  std::erase_if(listeners(), [id](const Entry& e) { return e.id == id; });
}

bool EventLog::listening() { return !listeners().empty(); }

}  // namespace engine
