// The day on every screen shape: the things a player must touch stay inside the visible area.
#include <gtest/gtest.h>

#include "RunSupport.h"

namespace {

TEST(ScreenShapes, TheDaysTouchableObjectsAreOnScreenAtEveryShape) {
  const std::pair<int, int> shapes[] = {
      {720, 1560},   // a tall phone, 9:19.5
      {1280, 1920},  // the design's 2:3
      {1200, 1600},  // a tablet, 3:4
      {1200, 1200},  // square
      {1920, 1080},  // desktop landscape, 16:9
  };
  const char* objects[] = {"Sugar1", "Sugar2", "Sugar3", "Sugar4", "Sugar5", "SugarReroll",
                           "Chopsticks", "btnExit", "CameraButton0"};
  const auto dir = play::scratchDir("shapes");
  std::string steps = "until gameState value=GOODSSELECT 30\nwait 1\n";
  for (const char* o : objects) steps += std::string("where ") + o + "\n";
  // Stage 0 hides its first goods button; the other four show.
  for (int i = 1; i < 5; ++i) steps += "where btnSelect" + std::to_string(i) + "\n";
  play::writeFile(dir / "where.txt", steps);
  for (auto [w, h] : shapes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const auto events = dir / ("events" + std::to_string(w) + "x" + std::to_string(h) + ".jsonl");
    auto r = play::runGame({"--headless", "--scene", "MainGameScene", "--window",
                            std::to_string(w) + "x" + std::to_string(h), "--events", events.string(), "--script",
                            (dir / "where.txt").string()});
    ASSERT_EQ(r.status, 0) << r.output;
    int seen = 0;
    for (auto& e : play::readEvents(events)) {
      if (e["ev"] != "where") continue;
      ++seen;
      EXPECT_EQ(e["onScreen"], true) << e.dump();
      EXPECT_GT(e["w"].get<double>(), 0) << e.dump();
    }
    EXPECT_EQ(seen, 13);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
