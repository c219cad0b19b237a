// Saved sessions: a run's input file replays to the same events frame for frame, and a replay
// that goes another way stops at the first frame that differs, naming it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RunSupport.h"
#include "app/ContentDigest.h"

namespace {
namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::string joined(const std::vector<std::string>& ls) {
  std::string out;
  for (const auto& l : ls) out += l + "\n";
  return out;
}

// The events that come of the game's frames (the built-in player's memory notes do not).
std::vector<nlohmann::json> gameEvents(const fs::path& file) {
  std::vector<nlohmann::json> out = play::readEvents(file);
  std::erase_if(out, [](const nlohmann::json& e) { return e["ev"] == "memory"; });
  return out;
}

// One sloppy day on a stage, played by the built-in player and saved: shared by the tests.
class SavedDay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new fs::path(play::scratchDir("replay"));
    const auto r = play::runGame({"--headless", "--autoplay=sloppy", "--days", "1", "--stage", "2", "--seed", "11",
                                  "--save-input", (*dir_ / "day.txt").string(), "--events",
                                  (*dir_ / "played.jsonl").string()});
    ASSERT_EQ(r.status, 0) << r.output;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  static fs::path* dir_;
};
fs::path* SavedDay::dir_ = nullptr;

TEST_F(SavedDay, ReplaysToTheSameEventsAtTheSameFrames) {
  EXPECT_LT(fs::file_size(*dir_ / "day.txt"), 1u << 20) << "a day of input should stay small";
  const auto r = play::runGame({"--headless", "--replay", (*dir_ / "day.txt").string(), "--events",
                                (*dir_ / "replayed.jsonl").string()});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("every frame's events as recorded"), std::string::npos) << r.output;
  const auto played = gameEvents(*dir_ / "played.jsonl"), replayed = gameEvents(*dir_ / "replayed.jsonl");
  ASSERT_GT(played.size(), 100u);
  ASSERT_EQ(replayed.size(), played.size());
  for (size_t i = 0; i < played.size(); ++i) ASSERT_EQ(replayed[i], played[i]) << "event " << i;
}

TEST(Replay, OneFramesInputChangedIsReportedAtThatFrame) {
  // Escape in the day opens its exit popup in the frame the key goes down.
  const auto dir = play::scratchDir("replay-changed");
  play::writeFile(dir / "steps.txt", "wait 4\nkey escape\nwait 1\n");
  auto r = play::runGame({"--headless", "--scene", "MainGameScene", "--script", (dir / "steps.txt").string(),
                          "--save-input", (dir / "saved.txt").string()});
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<std::string> ls = lines(readText(dir / "saved.txt"));
  std::string frame;
  size_t key = 0;
  for (size_t i = 0; i < ls.size() && !key; ++i) {
    if (ls[i].rfind("frame ", 0) == 0) frame = ls[i].substr(6, ls[i].find(' ', 6) - 6);
    if (ls[i] == "key down escape") key = i;
  }
  ASSERT_NE(key, 0u);
  ASSERT_NE(ls[key + 1].find(" popup"), std::string::npos) << "the popup opens in the key's frame";
  ls.erase(ls.begin() + static_cast<long>(key));
  play::writeFile(dir / "changed.txt", joined(ls));
  r = play::runGame({"--headless", "--replay", (dir / "changed.txt").string()});
  EXPECT_EQ(r.status, 1) << r.output;
  const size_t at = r.output.find("changed.txt: frame " + frame + " went another way: the game recorded nothing where "
                                  "the session recorded ");
  ASSERT_NE(at, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("popup", at), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("frames replayed"), std::string::npos) << r.output;
  fs::remove_all(dir);
}

TEST_F(SavedDay, AnotherVersionsSessionIsNamedOnceAndReplaysWhileItsEventsAgree) {
  std::string text = readText(*dir_ / "day.txt");
  text.replace(text.find("version "), text.find('\n', text.find("version ")) - text.find("version "), "version 0.0.1");
  play::writeFile(*dir_ / "old.txt", text);
  const auto r = play::runGame({"--headless", "--replay", (*dir_ / "old.txt").string()});
  EXPECT_EQ(r.status, 0) << r.output;
  size_t mentions = 0;
  for (const auto& l : lines(r.output)) mentions += l.find("saved by version 0.0.1") != std::string::npos;
  EXPECT_EQ(mentions, 1u) << r.output;
}

TEST_F(SavedDay, AReplayWithRecordMakesTheSessionsPictures) {
  // The splash and the title's arrival are enough: the file up to a few frames after the first
  // scene loaded in a frame (the splash loads before the first).
  std::vector<std::string> ls = lines(readText(*dir_ / "day.txt"));
  std::vector<std::string> start;
  size_t title = ls.size();
  for (size_t i = 0; i < ls.size() && i < title + 8; ++i) {
    start.push_back(ls[i]);
    if (title == ls.size() && ls[i].rfind("events ", 0) == 0 && ls[i].find(" scene") != std::string::npos) title = i;
  }
  ASSERT_LT(title, ls.size());
  play::writeFile(*dir_ / "start.txt", joined(start));
  const auto rec = *dir_ / "rec";
  const auto r = play::runGame({"--headless", "--replay", (*dir_ / "start.txt").string(), "--record", rec.string()});
  ASSERT_EQ(r.status, 0) << r.output;
  bool pictured = false;
  for (const auto& e : fs::directory_iterator(rec))
    pictured |= e.path().filename().string().find("scene_TitleScene") != std::string::npos;
  EXPECT_TRUE(pictured) << "no picture of the title";
}

TEST(ContentDigest, ChangesWithAnyFilesBytesOrName) {
  const auto dir = play::scratchDir("digest");
  play::writeFile(dir / "scenes" / "A.json", "{}");
  play::writeFile(dir / "sprites" / "b.svg", "<svg/>");
  const std::string first = app::contentDigest(dir);
  EXPECT_EQ(app::contentDigest(dir), first);
  EXPECT_EQ(first.rfind("fnv1a64:", 0), 0u);
  play::writeFile(dir / "sprites" / "b.svg", "<svg />");
  const std::string edited = app::contentDigest(dir);
  EXPECT_NE(edited, first);
  fs::rename(dir / "sprites" / "b.svg", dir / "sprites" / "c.svg");
  EXPECT_NE(app::contentDigest(dir), edited);
  fs::remove_all(dir);
}

}  // namespace
