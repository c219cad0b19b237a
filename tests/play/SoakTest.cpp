// Many days in a row from launch, played by the built-in player: the run ends well, every day is
// counted, and the process's memory does not creep up from day to day. (tools/soak.sh plays the
// full 200 days; this is the bounded run CI can afford.)
#include <gtest/gtest.h>

#include "RunSupport.h"
#include "support/Sanitized.h"

namespace {

using testsupport::kSanitized;

// A sanitised day costs seconds of wall time; there the run is shorter and memory is not compared
// (the sanitizer's own quarantine grows by design).
constexpr int kDays = kSanitized ? 8 : 30;

TEST(Soak, DaysInARowFromLaunchEndWellAndMemoryStaysFlat) {
  const auto dir = play::scratchDir("soak");
  const auto events = dir / "events.jsonl";
  auto r = play::runGame({"--headless", "--autoplay", "--days", std::to_string(kDays), "--seed", "11", "--events",
                          events.string()});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;

  std::vector<long long> rss;  // by day, from day 1
  int results = 0;
  for (const auto& e : play::readEvents(events)) {
    if (e["ev"] == "memory") {
      EXPECT_EQ(e["day"], static_cast<int>(rss.size()) + 1) << e.dump();
      rss.push_back(e["rss"].get<long long>());
    }
    if (e["ev"] == "popup" || e["ev"] == "error") ADD_FAILURE() << "unexpected " << e.dump();
    if (e["ev"] == "scene" && e["name"] == "MainGameScene") ++results;
  }
  ASSERT_EQ(static_cast<int>(rss.size()), kDays);
  EXPECT_EQ(results, kDays);
  for (long long bytes : rss) EXPECT_GT(bytes, 1 << 20);
  if (!kSanitized) {
    // Warm by day 10 (every stage, customer and candy has been met); the last day within 5 %.
    const double early = static_cast<double>(rss[9]), late = static_cast<double>(rss.back());
    EXPECT_LT(late, early * 1.05) << "day 10: " << rss[9] << " bytes, day " << kDays << ": " << rss.back();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
