// The built-in player on screens that keep changing shape, and its watch for a game that has
// stopped moving on.
#include <gtest/gtest.h>

#include <string>

#include "RunSupport.h"

namespace {

using Json = nlohmann::json;

play::RunResult runScript(const std::string& name, const std::string& script, std::vector<Json>& events) {
  const auto dir = play::scratchDir(name);
  play::writeFile(dir / "steps.txt", script);
  auto r = play::runGame({"--headless", "--scene", "MainGameScene", "--stage", "0", "--seed", "3", "--script",
                          (dir / "steps.txt").string(), "--events", (dir / "events.jsonl").string()});
  events = play::readEvents(dir / "events.jsonl");
  std::filesystem::remove_all(dir);
  return r;
}

// Every 2.3 s for 207 s the window takes another shape, a sliver of 97 × 1323 among them, so the
// changes fall in every phase of the days: the player keeps serving, day after day.
TEST(BuiltInPlayer, FinishesDaysWhileTheWindowIsResizedAgainAndAgain) {
  const char* shapes[] = {"97x1323", "1920x1080", "640x960", "720x1560", "1200x1200", "2000x700", "1280x1920"};
  std::string script = "play good\n";
  for (int i = 0; i < 90; ++i) script += std::string("resize ") + shapes[i % 7] + "\nwait 2.3\n";
  script += "until stage GameStage=3 300\n";
  std::vector<Json> events;
  const auto r = runScript("storm", script, events);
  ASSERT_EQ(r.status, 0) << r.output;
  int judged = 0, resizes = 0;
  for (const Json& e : events) {
    judged += e["ev"] == "judged";
    resizes += e["ev"] == "resize";
  }
  EXPECT_GE(judged, 12) << "three days, four customers each";
  EXPECT_EQ(resizes, 90);
}

// A popup the player never closes freezes the day: a minute later the run ends, naming where.
TEST(BuiltInPlayer, AGameThatMakesNoProgressForAMinuteEndsTheRunNamingTheState) {
  std::vector<Json> events;
  const auto r = runScript("stuck", "play good\nuntil gameState value=GOODSSELECT 30\nkey escape\nwait 200\n", events);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("the built-in player is stuck for 60 s in MainGameScene: GOODSSELECT, paused"),
            std::string::npos)
      << r.output;
  // It gave up a minute after the popup froze the day, not at the end of the wait.
  double opened = -1, gaveUp = -1;
  for (const Json& e : events) {
    if (e["ev"] == "popup" && e["open"] == true) opened = e["t"].get<double>();
    if (e["ev"] == "error") gaveUp = e["t"].get<double>();
  }
  ASSERT_GE(opened, 0);
  EXPECT_NEAR(gaveUp - opened, 60, 1);
}

}  // namespace
