#include "engine/core/EventLog.h"

#include <vector>

namespace engine {
namespace {
struct Entry {
  int id;
  EventLog::Listener listener;
};
std::vector<Entry>& listeners() {
  static std::vector<Entry> list;
  return list;
}
int gNextId = 1;
}  // namespace

void EventLog::emit(const std::string& kind, nlohmann::json fields) {
  // Index loop: a listener may add another (a test attaching mid-run).
  auto& list = listeners();
  for (size_t i = 0; i < list.size(); ++i) list[i].listener(kind, fields);
}

int EventLog::listen(Listener listener) {
  const int id = gNextId++;
  listeners().push_back({id, std::move(listener)});
  return id;
}

void EventLog::unlisten(int id) {
  std::erase_if(listeners(), [id](const Entry& e) { return e.id == id; });
}

bool EventLog::listening() { return !listeners().empty(); }

}  // namespace engine
