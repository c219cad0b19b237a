// The run's event log: every listener hears each event once, also while listeners come and go
// from inside a listener (a script step that waits for one event and then stops listening).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"

namespace {

using engine::EventLog;

TEST(EventLog, EveryListenerHearsEachEventWithItsFields) {
  std::vector<std::string> heard;
  const int a = EventLog::listen([&](const std::string& kind, const nlohmann::json& f) {
    heard.push_back("a:" + kind + ":" + f.value("clip", ""));
  });
  const int b = EventLog::listen([&](const std::string& kind, const nlohmann::json&) { heard.push_back("b:" + kind); });
  EXPECT_TRUE(EventLog::listening());
  EventLog::emit("sound", {{"clip", "snd08"}});
  EventLog::unlisten(a);
  EventLog::emit("scene");
  EventLog::unlisten(b);
  EXPECT_FALSE(EventLog::listening());
  EventLog::emit("lost");
  EXPECT_EQ(heard, (std::vector<std::string>{"a:sound:snd08", "b:sound", "b:scene"}));
}

TEST(EventLog, AListenerMayStopListeningFromInsideItself) {
  std::vector<std::string> heard;
  auto oneShotId = std::make_shared<int>(0);
  // The capture is used after unlisten: the running listener must still be alive then.
  const std::string name = "waiting for the scene event, with a long enough name to live on the heap";
  *oneShotId = EventLog::listen([&heard, oneShotId, name](const std::string& kind, const nlohmann::json&) {
    EventLog::unlisten(*oneShotId);
    heard.push_back(name + " got " + kind);
  });
  const int after = EventLog::listen([&](const std::string& kind, const nlohmann::json&) { heard.push_back("after:" + kind); });
  EventLog::emit("scene");
  EventLog::emit("money");
  EventLog::unlisten(after);
  EXPECT_EQ(heard, (std::vector<std::string>{name + " got scene", "after:scene", "after:money"}));
}

TEST(EventLog, AListenerMayAddListenersFromInsideItself) {
  std::vector<std::string> heard;
  std::vector<int> added;
  const std::string tag = "the adding listener, with a capture that lives on the heap";
  const int adder = EventLog::listen([&heard, &added, tag](const std::string& kind, const nlohmann::json&) {
    if (kind != "scene") return;
    for (int i = 0; i < 16; ++i)  // enough to move the list elsewhere in memory
      added.push_back(EventLog::listen([&heard, i](const std::string& k, const nlohmann::json&) {
        if (i == 0) heard.push_back("new:" + k);
      }));
    heard.push_back(tag);
  });
  EventLog::emit("scene");
  EventLog::emit("money");
  EventLog::unlisten(adder);
  for (int id : added) EventLog::unlisten(id);
  EXPECT_FALSE(EventLog::listening());
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard.front(), tag);
  EXPECT_EQ(heard.back(), "new:money");
}

TEST(EventLog, AListenerRemovedByAnotherDuringAnEventDoesNotHearIt) {
  std::vector<std::string> heard;
  int second = 0;
  const int first = EventLog::listen([&](const std::string&, const nlohmann::json&) {
    heard.push_back("first");
    EventLog::unlisten(second);
  });
  second = EventLog::listen([&](const std::string&, const nlohmann::json&) { heard.push_back("second"); });
  const int third = EventLog::listen([&](const std::string&, const nlohmann::json&) { heard.push_back("third"); });
  EventLog::emit("scene");
  EventLog::unlisten(first);
  EventLog::unlisten(third);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
}

}  // namespace
