// A run's event log: every listener hears each event once, also while listeners come and go
// from inside a listener (a script step that waits for one event and then stops listening).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/World.h"

namespace {

using engine::EventLog;

TEST(EventLog, EveryListenerHearsEachEventWithItsFields) {
  EventLog log;
  std::vector<std::string> heard;
  const int a = log.listen([&](const std::string& kind, const nlohmann::json& f) {
    heard.push_back("a:" + kind + ":" + f.value("clip", ""));
  });
  const int b = log.listen([&](const std::string& kind, const nlohmann::json&) { heard.push_back("b:" + kind); });
  EXPECT_TRUE(log.listening());
  log.emit("sound", {{"clip", "snd08"}});
  log.unlisten(a);
  log.emit("scene");
  log.unlisten(b);
  EXPECT_FALSE(log.listening());
  log.emit("lost");
  EXPECT_EQ(heard, (std::vector<std::string>{"a:sound:snd08", "b:sound", "b:scene"}));
}

TEST(EventLog, AListenerMayStopListeningFromInsideItself) {
  EventLog log;
  std::vector<std::string> heard;
  auto oneShotId = std::make_shared<int>(0);
  // The capture is used after unlisten: the running listener must still be alive then.
  const std::string name = "waiting for the scene event, with a long enough name to live on the heap";
  *oneShotId = log.listen([&log, &heard, oneShotId, name](const std::string& kind, const nlohmann::json&) {
    log.unlisten(*oneShotId);
    heard.push_back(name + " got " + kind);
  });
  const int after = log.listen([&](const std::string& kind, const nlohmann::json&) { heard.push_back("after:" + kind); });
  log.emit("scene");
  log.emit("money");
  log.unlisten(after);
  EXPECT_EQ(heard, (std::vector<std::string>{name + " got scene", "after:scene", "after:money"}));
}

TEST(EventLog, AListenerMayAddListenersFromInsideItself) {
  EventLog log;
  std::vector<std::string> heard;
  std::vector<int> added;
  const std::string tag = "the adding listener, with a capture that lives on the heap";
  const int adder = log.listen([&log, &heard, &added, tag](const std::string& kind, const nlohmann::json&) {
    if (kind != "scene") return;
    for (int i = 0; i < 16; ++i)  // enough to move the list elsewhere in memory
      added.push_back(log.listen([&heard, i](const std::string& k, const nlohmann::json&) {
        if (i == 0) heard.push_back("new:" + k);
      }));
    heard.push_back(tag);
  });
  log.emit("scene");
  log.emit("money");
  log.unlisten(adder);
  for (int id : added) log.unlisten(id);
  EXPECT_FALSE(log.listening());
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard.front(), tag);
  EXPECT_EQ(heard.back(), "new:money");
}

TEST(EventLog, AListenerRemovedByAnotherDuringAnEventDoesNotHearIt) {
  EventLog log;
  std::vector<std::string> heard;
  int second = 0;
  const int first = log.listen([&](const std::string&, const nlohmann::json&) {
    heard.push_back("first");
    log.unlisten(second);
  });
  second = log.listen([&](const std::string&, const nlohmann::json&) { heard.push_back("second"); });
  const int third = log.listen([&](const std::string&, const nlohmann::json&) { heard.push_back("third"); });
  log.emit("scene");
  log.unlisten(first);
  log.unlisten(third);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
}

// Each world records into its own log, so two worlds (a test's and the next one's) never hear
// each other; a world without a log records nothing and does not fail.
TEST(EventLog, AWorldRecordsIntoItsOwnLogAndAWorldWithoutOneIntoNothing) {
  EventLog first, second;
  engine::World a, b, bare;
  a.setService(&first);
  b.setService(&second);
  std::vector<std::string> heardFirst, heardSecond;
  first.listen([&](const std::string& kind, const nlohmann::json& f) { heardFirst.push_back(kind + f.dump()); });
  second.listen([&](const std::string& kind, const nlohmann::json&) { heardSecond.push_back(kind); });
  EventLog::emit(a, "scene", {{"name", "Title"}});
  EventLog::emit(b, "money");
  EventLog::emit(bare, "lost");
  EXPECT_EQ(EventLog::of(a), &first);
  EXPECT_EQ(EventLog::of(bare), nullptr);
  EXPECT_EQ(heardFirst, (std::vector<std::string>{"scene{\"name\":\"Title\"}"}));
  EXPECT_EQ(heardSecond, (std::vector<std::string>{"money"}));
}

}  // namespace
