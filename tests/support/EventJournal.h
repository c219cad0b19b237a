#pragma once
// Keeps every record of a test world's engine::EventLog, in order, for assertions on what
// happened. It listens to the log itself, so it hears the world across scene changes.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"

namespace testsupport {

class EventJournal {
 public:
  explicit EventJournal(engine::EventLog& log) : log_(log) {
    id_ = log_.listen([this](const std::string& kind, const nlohmann::json& fields) { all.emplace_back(kind, fields); });
  }
  ~EventJournal() { log_.unlisten(id_); }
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
  engine::EventLog& log_;
  int id_ = 0;
};

}  // namespace testsupport
