// Playing without a pointer, through the real game: whole days by the keyboard alone and by a
// controller alone on every stage, what the focus reaches on every screen (and what it must not:
// anything hidden, covered or under a popup), and pointer and keys mixed.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RunSupport.h"

namespace {

using Json = nlohmann::json;
using Names = std::set<std::string>;

struct DayCase {
  const char* input;  // --autoplay-input
  int stage;
};

class KeysDay : public ::testing::TestWithParam<DayCase> {};

// The built-in player plays the day through injected keys (controller buttons) and the focus
// only: the saved input holds no press, move or release, and every candy is the one ordered.
TEST_P(KeysDay, AWholeDayIsPlayedWithoutAPointer) {
  const DayCase& c = GetParam();
  const auto dir = play::scratchDir("keysday");
  const auto r = play::runGame({"--headless", "--autoplay", "--autoplay-input", c.input, "--days", "1", "--stage",
                                std::to_string(c.stage), "--seed", "7", "--events", (dir / "events.jsonl").string(),
                                "--save-input", (dir / "day.input").string()});
  ASSERT_EQ(r.status, 0) << r.output;
  int right = 0, verdicts = 0, results = 0, stageChosen = 0;
  for (const Json& e : play::readEvents(dir / "events.jsonl")) {
    if (e["ev"] == "verdict") {
      ++verdicts;
      right += e["right"] == true;
    }
    results += e["ev"] == "resultVerdicts";
    stageChosen += e["ev"] == "message" && e["name"] == "btnDirectMove" && e["text"] == std::to_string(c.stage);
  }
  EXPECT_EQ(verdicts, 4);
  EXPECT_EQ(right, 4) << "the player makes what is ordered";
  EXPECT_EQ(results, 1) << "the day reached its result panel";
  EXPECT_EQ(stageChosen, 1) << "the stand was picked on the menu by keys";

  std::ifstream in(dir / "day.input");
  std::string line;
  int pointer = 0, keys = 0, ownKeys = 0, spins = 0;
  const bool pad = std::string(c.input) == "controller";
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, how, name;
    words >> kind >> how >> name;
    pointer += kind == "press" || kind == "move" || kind == "release";
    spins += kind == "spin";
    if (kind == "key") {
      ++keys;
      ownKeys += (name.rfind("pad_", 0) == 0) == pad;
    }
  }
  EXPECT_EQ(pointer, 0) << "no tap, drag or mouse move";
  EXPECT_GT(keys, 40);
  EXPECT_EQ(ownKeys, keys) << (pad ? "a controller's buttons only" : "keyboard keys only");
  if (pad) {
    EXPECT_GT(spins, 0) << "the controller spins with its trigger";
  }
  std::filesystem::remove_all(dir);
}

std::vector<DayCase> dayCases() {
  std::vector<DayCase> out;
  for (const char* input : {"keyboard", "controller"})
    for (int stage = 0; stage < 5; ++stage) out.push_back({input, stage});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, KeysDay, ::testing::ValuesIn(dayCases()),
                         [](const ::testing::TestParamInfo<DayCase>& p) {
                           return std::string(p.param.input) + "_stage" + std::to_string(p.param.stage);
                         });

// What the focus reaches on one screen: all of `reach`, none of `never`.
struct ScreenCase {
  const char* what;
  std::vector<std::string> args;
  std::string script;  // ends where the screen is shown; a key and the `focus` report follow
  Names reach;
  Names never;
};

const std::string kGoods = "until gameState value=GOODSSELECT 30\nwait 0.6\n";
const std::string kSugar = kGoods + "button btnSelect1\nuntil gameState value=STAY guide=sugar 5\nwait 0.5\n";
const std::string kSticks = kSugar + "touch Sugar1\nuntil gameState value=STAY guide=chopsticks 20\n";
const std::string kSpin = kSticks + "touch Chopsticks\nuntil gameState value=STAY guide=make 10\nwait 1\n";
const std::vector<std::string> kDay = {"--scene", "MainGameScene", "--stage", "0"};
const Names kBins = {"Sugar1", "Sugar2", "Sugar3", "Sugar4", "Sugar5", "SugarReroll"};
const Names kStandButtons = {"btnExit", "CameraButton0"};
const Names kStand = {"Sugar1", "SugarReroll", "Chopsticks", "BsomObject", "btnExit", "CameraButton0", "btnSelect1"};
const Names kMenu = {"btnLeftArrow", "btnRightArrow", "btnDirectMove0", "btnDirectMove4", "btnStartGame", "btnSetting",
                     "Zumo"};

Names unite(Names a, const Names& b) {
  a.insert(b.begin(), b.end());
  return a;
}

const ScreenCase kScreens[] = {
    {"the title", {"--scene", "TitleScene"}, "wait 3\n", {"NextScene"}, {}},
    {"the stage menu", {"--scene", "Menu1Scene"}, "wait 2\n", kMenu, {}},
    {"the settings popup over the menu",
     {"--scene", "Menu1Scene"},
     "wait 1\nbutton btnSetting\nwait 0.5\n",
     {"EffectSlider", "BGMSlider", "EffectRow", "MusicRow", "LanguageDropdown", "btnReduceMotion", "btnEasierSpin",
      "btnTipsAgain", "btnExit"},
     kMenu},
    {"the open language list",
     {"--scene", "Menu1Scene"},
     "wait 1\nbutton btnSetting\nwait 0.5\ntap 630 1335\nwait 0.3\n",  // the language dropdown
     {"Item 0", "Item 7"},
     unite(kMenu, {"EffectSlider", "BGMSlider", "LanguageDropdown", "btnExit"})},
    {"the menu's quit popup", {"--scene", "Menu1Scene"}, "wait 1\nkey escape\nwait 0.5\n", {"onConfirm", "onCancel"},
     kMenu},
    {"the goods panel", kDay, kGoods, unite(kStandButtons, {"btnSelect1", "btnSelect4"}),
     // Stage 0 shows four goods; the stand waits for no sugar yet.
     unite(kBins, {"btnSelect0", "Chopsticks", "BsomObject"})},
    {"the sugar bins", kDay, kSugar, unite(kStandButtons, kBins), {"btnSelect1", "Chopsticks", "BsomObject"}},
    {"the chopsticks", kDay, kSticks, unite(kStandButtons, {"Chopsticks"}), unite(kBins, {"BsomObject"})},
    {"the spin", kDay, kSpin, unite(kStandButtons, {"BsomObject"}), unite(kBins, {"Chopsticks"})},
    {"the leave-the-shop popup over the day", kDay, kGoods + "key escape\nuntil popup open=true 2\n",
     {"onConfirm", "onCancel"}, kStand},
    {"the photo panel over the day", kDay, kGoods + "button CameraButton0\nuntil photo op=capture 3\nwait 0.5\n",
     {"CameraButton1", "CameraButton2", "CameraButton3"}, kStand},
    {"the result panel",
     {"--scene", "MainGameScene", "--stage", "1"},
     "play good\nuntil anim object=ResultObject state=open 300\nplay off\nwait 1\n",
     // The day ignores its exit here, so the exit is no target; a photo of the result works.
     {"btnMainMenu", "CameraButton0"},
     unite(kBins, {"Chopsticks", "BsomObject", "btnSelect1", "btnExit"})},
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.what; }

class FocusReach : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(FocusReach, EveryTouchableOfTheScreenAndNothingHiddenOrCovered) {
  const ScreenCase& c = GetParam();
  const auto dir = play::scratchDir("focusreach");
  play::writeFile(dir / "steps.txt", c.script + "key down\nfocus\n");
  std::vector<std::string> args = {"--headless", "--seed", "5", "--script", (dir / "steps.txt").string(), "--events",
                                   (dir / "events.jsonl").string()};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const auto r = play::runGame(args);
  ASSERT_EQ(r.status, 0) << c.what << "\n" << r.output;
  Json report;
  for (const Json& e : play::readEvents(dir / "events.jsonl"))
    if (e["ev"] == "focus") report = e;
  ASSERT_TRUE(report.is_object()) << "no focus report";
  EXPECT_TRUE(report["ring"].get<bool>());
  Names reached;
  for (const Json& n : report["targets"]) reached.insert(n.get<std::string>());
  EXPECT_TRUE(reached.count(report["focused"].get<std::string>())) << "the focus is on something reachable";
  for (const std::string& name : c.reach) EXPECT_TRUE(reached.count(name)) << name << " is not reached";
  for (const std::string& name : c.never) EXPECT_FALSE(reached.count(name)) << name << " is reached";
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, FocusReach, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& p) {
                           std::string name;
                           for (const char* q = p.param.what; *q; ++q)
                             if (std::isalnum(static_cast<unsigned char>(*q))) name += *q;
                           return name;
                         });

// The candy becomes the game's next step in the frame its spin tip opens, after the frame's input:
// that drawn frame, and every one after it while the tip shows, has the ring on the candy, never
// still on the exit where it waited while the chopsticks went into the machine.
TEST(KeysAndPointer, TheSpinTipOpensWithTheRingOnTheCandy) {
  const auto dir = play::scratchDir("spintip");
  std::string steps = kGoods +
                      "key right\nkey return\nuntil gameState value=STAY guide=sugar 5\nwait 0.5\n"
                      "key return\nuntil gameState value=STAY guide=chopsticks 20\nwait 0.3\nkey return\n"
                      "until gameState value=STAY guide=make 10\nfocus\n";
  for (int i = 0; i < 20; ++i) steps += "wait 0.016\nfocus\n";
  play::writeFile(dir / "steps.txt", steps);
  const auto r = play::runGame({"--headless", "--seed", "5", "--script", (dir / "steps.txt").string(), "--events",
                                (dir / "events.jsonl").string(), "--scene", "MainGameScene", "--stage", "0"});
  ASSERT_EQ(r.status, 0) << r.output;
  long tipFrame = -1;
  std::vector<Json> afterTip;
  for (const Json& e : play::readEvents(dir / "events.jsonl")) {
    if (e["ev"] == "coach" && e["step"] == "spin" && e["op"] == "show") tipFrame = e["frame"].get<long>();
    if (e["ev"] == "focus" && tipFrame >= 0) afterTip.push_back(e);
  }
  ASSERT_GE(tipFrame, 0) << "the spin tip opened";
  ASSERT_EQ(afterTip.size(), 21u);
  EXPECT_EQ(afterTip.front()["frame"].get<long>(), tipFrame) << "the first report is of the tip's own frame";
  for (const Json& f : afterTip) {
    EXPECT_TRUE(f["ring"].get<bool>());
    EXPECT_EQ(f["focused"], "BsomObject") << "frame " << f["frame"] << " (the tip opened in frame " << tipFrame << ")";
  }
  std::filesystem::remove_all(dir);
}

// The sugar tip's arrow marks the bin holding the order's colour, and the ring goes there in
// the tip's own frame, not to the bin nearest to where the focus was: for a player who came by
// keys, and for one who came by touch and takes up the keys while the tip shows (the first key
// brings the ring up on the marked bin). A touch player's ring stays hidden. On this seed and goods
// the bin nearest to where the focus was is another one.
struct SugarTipCase {
  const char* what;
  std::string toTheTip;   // the steps from the day's start to the tip
  std::string thenKeys;   // what comes after the tip's frame, before the focus is judged
  bool ring;
};

class SugarTip : public ::testing::TestWithParam<SugarTipCase> {};

TEST_P(SugarTip, TheRingGoesToTheBinTheArrowMarks) {
  const SugarTipCase& c = GetParam();
  const auto dir = play::scratchDir("sugartip");
  std::string steps = kGoods + c.toTheTip + "until coach step=sugar op=show 10\n" + c.thenKeys + "focus\n";
  for (int bin = 1; bin <= 5; ++bin) steps += "where Sugar" + std::to_string(bin) + "\n";
  steps += "where Arrow0\n";
  play::writeFile(dir / "steps.txt", steps);
  const auto r = play::runGame({"--headless", "--seed", "5", "--script", (dir / "steps.txt").string(), "--events",
                                (dir / "events.jsonl").string(), "--scene", "MainGameScene", "--stage", "0"});
  ASSERT_EQ(r.status, 0) << c.what << "\n" << r.output;
  long tipFrame = -1;
  Json focus;
  std::map<std::string, Json> where;
  for (const Json& e : play::readEvents(dir / "events.jsonl")) {
    if (e["ev"] == "coach" && e["step"] == "sugar" && e["op"] == "show") {
      tipFrame = e["frame"].get<long>();
      ASSERT_EQ(e["arrows"], 1) << "one bin holds the order's colour on this seed";
    }
    if (e["ev"] == "focus") focus = e;
    if (e["ev"] == "where") where[e["object"].get<std::string>()] = e;
  }
  ASSERT_GE(tipFrame, 0) << c.what << ": the sugar tip opened";
  ASSERT_TRUE(focus.is_object());
  if (c.thenKeys.empty()) {
    EXPECT_EQ(focus["frame"].get<long>(), tipFrame) << "the report is of the tip's own frame";
  }
  EXPECT_EQ(focus["ring"].get<bool>(), c.ring) << c.what;
  ASSERT_EQ(where.count("Arrow0"), 1u);
  // The marked bin: the one the arrow stands over.
  auto middle = [](const Json& w) { return w["x"].get<double>() + w["w"].get<double>() / 2; };
  std::string marked;
  double nearest = 1e9;
  for (int bin = 1; bin <= 5; ++bin) {
    const std::string name = "Sugar" + std::to_string(bin);
    ASSERT_EQ(where.count(name), 1u) << name;
    const double off = std::abs(middle(where[name]) - middle(where["Arrow0"]));
    if (off < nearest) nearest = off, marked = name;
  }
  if (c.ring) {
    EXPECT_EQ(focus["focused"], marked) << c.what;
  }
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndTouch, SugarTip,
    ::testing::Values(SugarTipCase{"keys", "key right\nkey right\nkey return\n", "", true},
                      SugarTipCase{"touch then a key", "button btnSelect1\n", "wait 0.3\nkey down\n", true},
                      SugarTipCase{"touch", "button btnSelect1\n", "", false}),
    [](const ::testing::TestParamInfo<SugarTipCase>& p) {
      std::string name;
      for (const char* q = p.param.what; *q; ++q)
        if (std::isalnum(static_cast<unsigned char>(*q))) name += *q;
      return name;
    });

// A key shows the ring, a tap hides it and acts as a tap, the next key brings the ring back onto
// the game's next step, and confirm uses it.
TEST(KeysAndPointer, MixAtAnyTimeAndTheRingFollowsTheLastUsed) {
  const auto dir = play::scratchDir("mixed");
  play::writeFile(dir / "steps.txt", kGoods +
                                         "key right\nfocus\nbutton btnSelect1\nfocus\n"
                                         "until gameState value=STAY guide=sugar 5\nwait 0.5\n"
                                         "key down\nfocus\nkey return\nwait 0.5\nstate\n");
  const auto r = play::runGame({"--headless", "--seed", "5", "--script", (dir / "steps.txt").string(), "--events",
                                (dir / "events.jsonl").string(), "--scene", "MainGameScene", "--stage", "0"});
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<Json> focus;
  long chosen = -1, lastFocus = -1, i = 0;
  const auto events = play::readEvents(dir / "events.jsonl");
  for (const Json& e : events) {
    if (e["ev"] == "focus") {
      focus.push_back(e);
      lastFocus = i;
    }
    if (e["ev"] == "gameState" && e["value"] == "SUGARIN" && lastFocus >= 0 && focus.size() == 3) chosen = i;
    ++i;
  }
  ASSERT_EQ(focus.size(), 3u);
  EXPECT_TRUE(focus[0]["ring"].get<bool>()) << "a key shows the ring";
  EXPECT_FALSE(focus[1]["ring"].get<bool>()) << "a tap hides it";
  EXPECT_TRUE(focus[2]["ring"].get<bool>());
  EXPECT_EQ(focus[2]["focused"].get<std::string>().rfind("Sugar", 0), 0u) << "the bins took the focus";
  EXPECT_GT(chosen, lastFocus) << "confirm chose the focused bin";
  std::filesystem::remove_all(dir);
}

}  // namespace
