#pragma once
// Keeps every run record (engine::EventLog) of a test, in order, for assertions on what happened.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"

namespace testsupport {

class EventJournal {
 public:
  EventJournal() {
    id_ = engine::EventLog::listen(
        [this](const std::string& kind, const nlohmann::json& fields) { all.emplace_back(kind, fields); });
  }
  ~EventJournal() { engine::EventLog::unlisten(id_); }
  EventJournal(const EventJournal&) = delete;
  EventJournal& operator=(const EventJournal&) = delete;

  // The fields of every record of that kind, in order.
  std::vector<nlohmann::json> of(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (const auto& [k, fields] : all)
      if (k == kind) out.push_back(fields);
    return out;
  }
  // The clips played on the effects or music channel, in order.
  std::vector<std::string> played() const {
    std::vector<std::string> clips;
    for (const nlohmann::json& e : of("sound"))
      if (e.value("op", "") == "play") clips.push_back(e.value("clip", ""));
    return clips;
  }
  void clear() { all.clear(); }

  std::vector<std::pair<std::string, nlohmann::json>> all;

 private:
  int id_ = 0;
};

}  // namespace testsupport
