// A seed replays bit for bit: the same seed and input give byte-identical events (less the
// `memory` lines, which measure the process), run after run, whether or not frames are drawn,
// and across scene changes; and one seed's day on each stage is pinned as a digest, so a change
// that alters a day says so. A change meant to alter the day renews the digests with
// tools/renew_day_digests.sh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "RunSupport.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDigestFile = fs::path(SUGAR_SOURCE_DIR) / "tests" / "play" / "DayDigests.json";
constexpr int kPinnedSeed = 7;
constexpr int kStages = 5;

// The run's events file as written, without its `memory` lines.
std::string eventsOf(std::vector<std::string> args, const std::string& recordOrEvents = "--events") {
  const fs::path dir = play::scratchDir("replay");
  const fs::path file = recordOrEvents == "--record" ? dir / "record" / "events.jsonl" : dir / "events.jsonl";
  args.push_back(recordOrEvents);
  args.push_back(recordOrEvents == "--record" ? (dir / "record").string() : file.string());
  const play::RunResult run = play::runGame(args);
  EXPECT_EQ(run.status, 0) << run.output;
  std::ifstream in(file, std::ios::binary);
  std::string kept, line;
  while (std::getline(in, line)) {
    if (line.find("\"ev\":\"memory\"") == std::string::npos) kept += line + '\n';
  }
  fs::remove_all(dir);
  return kept;
}

int countOf(const std::string& events, const std::string& kind) {
  int n = 0;
  for (size_t at = events.find("\"ev\":\"" + kind + "\""); at != std::string::npos;
       at = events.find("\"ev\":\"" + kind + "\"", at + 1))
    ++n;
  return n;
}

// Where two event texts first part, as the two lines, for a failure message.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::istringstream left(a), right(b);
  std::string l, r;
  for (int line = 1;; ++line) {
    const bool moreLeft = static_cast<bool>(std::getline(left, l));
    const bool moreRight = static_cast<bool>(std::getline(right, r));
    if (!moreLeft && !moreRight) return "no difference";
    if (!moreLeft || !moreRight || l != r)
      return "line " + std::to_string(line) + ":\n  " + (moreLeft ? l : "(end)") + "\n  " + (moreRight ? r : "(end)");
  }
}

// FNV-1a, 64 bits: small, stable across machines and written out as 16 hex digits.
std::string digestOf(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

std::vector<std::string> dayOnStage(int stage) {
  return {"--headless", "--scene", "MainGameScene", "--stage", std::to_string(stage), "--autoplay=good",
          "--days",     "1",       "--seed",        std::to_string(kPinnedSeed)};
}

TEST(Determinism, ASeedReplaysByteForByteAcrossSceneChanges) {
  // From launch through two days: the splash, title, menu, a day, the menu again and a second
  // day, each scene change loading the next scene while the last one plays on.
  const std::vector<std::string> args = {"--headless", "--autoplay=good", "--days", "2", "--seed", "11"};
  const std::string first = eventsOf(args);
  const std::string second = eventsOf(args);
  ASSERT_GE(countOf(first, "scene"), 5) << first.substr(0, 2000);
  ASSERT_EQ(countOf(first, "judged"), 8);
  EXPECT_TRUE(first == second) << firstDifference(first, second);

  // The seed is what the day follows: another one gives another day.
  const std::string other = eventsOf({"--headless", "--autoplay=good", "--days", "2", "--seed", "12"});
  EXPECT_NE(first, other);
}

TEST(Determinism, DrawingTheFramesChangesNoEvent) {
  const std::vector<std::string> args = {"--headless", "--scene", "MainGameScene", "--stage", "2",
                                         "--autoplay=sloppy", "--days", "1", "--seed", "5", "--window", "360x540"};
  const std::string blind = eventsOf(args, "--events");
  const std::string drawn = eventsOf(args, "--record");
  ASSERT_EQ(countOf(blind, "judged"), 4);
  EXPECT_TRUE(blind == drawn) << firstDifference(blind, drawn);
}

// With SUGAR_RENEW_DAY_DIGESTS=1 (tools/renew_day_digests.sh) the test writes the digests of
// today's days instead of comparing them.
TEST(Determinism, OneSeedsDayOnEachStageIsPinned) {
  nlohmann::json days = nlohmann::json::array();
  for (int stage = 0; stage < kStages; ++stage) {
    const std::string events = eventsOf(dayOnStage(stage));
    ASSERT_EQ(countOf(events, "judged"), 4) << "stage " << stage << ": the day did not end";
    days.push_back({{"stage", stage},
                    {"events", std::count(events.begin(), events.end(), '\n')},
                    {"digest", digestOf(events)}});
  }
  if (const char* renew = std::getenv("SUGAR_RENEW_DAY_DIGESTS"); renew && std::string(renew) == "1") {
    std::ofstream(kDigestFile) << nlohmann::json{{"seed", kPinnedSeed}, {"days", days}}.dump(2) << '\n';
    GTEST_SKIP() << "renewed " << kDigestFile;
  }
  std::ifstream in(kDigestFile);
  ASSERT_TRUE(in) << "no " << kDigestFile << ": make it with tools/renew_day_digests.sh";
  const nlohmann::json pinned = nlohmann::json::parse(in);
  ASSERT_EQ(pinned.at("seed"), kPinnedSeed);
  for (int stage = 0; stage < kStages; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    EXPECT_EQ(days[stage], pinned.at("days").at(stage))
        << "the day of seed " << kPinnedSeed << " on stage " << stage
        << " changed; if the change is meant to alter the day, run tools/renew_day_digests.sh and commit "
        << "tests/play/DayDigests.json";
  }
}

}  // namespace
