// The replay corpus: sessions played in a real window through the desktop's input route and
// saved (tests/replays/*.input, made by tools/replays/record.py) replay headless to the same
// events, frame for frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "RunSupport.h"

namespace {
namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(SUGAR_SOURCE_DIR) / "tests" / "replays";

std::vector<std::string> sessions() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(kCorpus, ec))
    if (e.path().extension() == ".input") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ReplayCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplayCorpus, ReplaysHeadlessToTheSameEvents) {
  const fs::path file = kCorpus / (GetParam() + ".input");
  const auto r = play::runGame({"--headless", "--replay", file.string()});
  EXPECT_EQ(r.status, 0) << r.output
                         << "\nIf the game was meant to change what this session does, record the corpus again with "
                            "tools/replays/record.py (docs/architecture.md, \"The replay corpus\") and commit it.";
  EXPECT_NE(r.output.find("every frame's events as recorded"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Sessions, ReplayCorpus, ::testing::ValuesIn(sessions()),
                         [](const auto& p) {
                           std::string name = p.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// What the corpus is for: a whole day in a window on every stage, the popups, a photo, the window
// resized. A re-recording that lost one of them would hold less than it says.
TEST(ReplayCorpusHolds, ADayOnEveryStageThePopupsAPhotoAndResizes) {
  std::set<std::string> stagesWithADay;
  bool popup = false, photo = false, resized = false;
  for (const std::string& name : sessions()) {
    const std::string text = readText(kCorpus / (name + ".input"));
    std::istringstream in(text);
    int judged = 0, screens = 0;
    std::string stage;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("stage ", 0) == 0) stage = line.substr(6);
      if (line.rfind("screen ", 0) == 0) ++screens;
      if (line.rfind("events ", 0) != 0) continue;
      std::istringstream kinds(line);
      for (std::string k; kinds >> k;) {
        judged += k == "judged";
        popup |= k == "popup";
        photo |= k == "photo";
      }
    }
    if (!stage.empty() && judged >= 4) stagesWithADay.insert(stage);
    resized |= screens > 1;  // the first is the screen at start
  }
  EXPECT_EQ(stagesWithADay, (std::set<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_TRUE(popup);
  EXPECT_TRUE(photo);
  EXPECT_TRUE(resized);
}

}  // namespace
