// Where a touch goes, through the real scenes: to what the player sees on top. Each case runs a
// script and names what must have acted and what must not have, inside the window in which
// something covered the stand (or the slider, or the button).
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "RunSupport.h"

namespace {

using Json = nlohmann::json;
using Events = std::vector<Json>;

// The last match of every field, or -1; from `from` on.
long find(const Events& ev, const Json& fields, long from = 0) {
  for (long i = std::max(from, 0L); i < static_cast<long>(ev.size()); ++i) {
    bool all = true;
    for (auto& [key, value] : fields.items()) all = all && ev[i].contains(key) && ev[i][key] == value;
    if (all) return i;
  }
  return -1;
}

long count(const Events& ev, const Json& fields, long from = 0, long to = -1) {
  long n = 0;
  const long end = to < 0 ? static_cast<long>(ev.size()) : to;
  for (long i = find(ev, fields, from); i >= 0 && i < end; i = find(ev, fields, i + 1)) ++n;
  return n;
}

// One customer of stage 4 up to the first decoration stage, whose positions are then reported.
std::string reachDecoration() {
  std::string s =
      "until gameState value=GOODSSELECT 30\nwait 0.6\nbutton btnSelect4\n"
      "until gameState value=STAY guide=sugar 5\nwait 0.5\ntouch Sugar1\n"
      "until gameState value=STAY guide=chopsticks 20\ntouch Chopsticks\n"
      "until gameState value=STAY guide=make 10\n";
  for (int i = 0; i < 9; ++i) s += "drag 300 960 980 960 0.3\ndrag 980 960 300 960 0.3\n";
  return s + "press 640 960\nwait 0.1\nrelease\nuntil gameState value=DECO 5\nguides\n"
             "until guide object=PointMiddle2 effect=true 5\n";
}

const Json kGuideAnimation{{"ev", "anim"}, {"state", "PointMiddle2"}};
const Json kGuideSound{{"ev", "sound"}, {"clip", "snd08"}, {"op", "play"}};

struct Case {
  const char* what;
  std::vector<std::string> args;
  std::string script;
  std::function<void(const Events&)> check;
};

const Case kCases[] = {
    {"the leave-the-shop popup over a guide position",
     {"--scene", "MainGameScene", "--stage", "4"},
     reachDecoration() +
         "key escape\nuntil popup open=true 2\ntouch PointMiddle2\nwait 0.3\n"
         "key escape\nuntil popup open=false 2\ntouch PointMiddle2\nwait 0.3\n",
     [](const Events& ev) {
       const long opened = find(ev, {{"ev", "popup"}, {"open", true}});
       const long closed = find(ev, {{"ev", "popup"}, {"open", false}}, opened);
       ASSERT_GT(opened, 0);
       ASSERT_GT(closed, opened);
       EXPECT_EQ(count(ev, kGuideAnimation, opened, closed), 0) << "the position played under the popup";
       EXPECT_EQ(count(ev, kGuideSound, opened, closed), 0);
       EXPECT_EQ(count(ev, kGuideAnimation, closed), 1) << "uncovered, the position takes the touch";
       EXPECT_EQ(count(ev, kGuideSound, closed), 1);
     }},
    {"the photo panel over the stand",
     {"--scene", "MainGameScene", "--stage", "4"},
     reachDecoration() +
         "button CameraButton0\nuntil photo op=capture 3\nwait 0.3\ntouch PointMiddle2\nwait 0.3\n"
         "button CameraButton3\nwait 0.3\ntouch PointMiddle2\nwait 0.3\n",
     [](const Events& ev) {
       const long shown = find(ev, {{"ev", "photo"}, {"op", "capture"}});
       const long closed = find(ev, {{"ev", "message"}, {"name", "CameraButton"}, {"text", "3"}}, shown);
       ASSERT_GT(shown, 0);
       ASSERT_GT(closed, shown);
       EXPECT_EQ(count(ev, kGuideAnimation, shown, closed), 0) << "a tap on the photo decorated the candy";
       EXPECT_EQ(count(ev, kGuideSound, shown, closed), 0);
       EXPECT_EQ(count(ev, kGuideAnimation, closed), 1);
     }},
    {"the result panel over the bins",
     {"--scene", "MainGameScene", "--stage", "1"},
     "play good\nuntil anim object=ResultObject state=open 300\nplay off\nwait 1\n"
     // Where bin 1, deal-again and the exit button stand.
     "tap 160 1520\ntap 1125 1775\ntouch Chopsticks\ntap 98 98\nwait 1\nstate\n",
     [](const Events& ev) {
       const long opened = find(ev, {{"ev", "anim"}, {"object", "ResultObject"}, {"state", "open"}});
       ASSERT_GT(opened, 0);
       EXPECT_EQ(count(ev, {{"ev", "gameState"}}, opened), 0) << "a bin or the chopsticks moved the day on";
       EXPECT_EQ(count(ev, {{"ev", "sound"}, {"clip", "button"}}, opened), 0) << "a bin was chosen";
       EXPECT_EQ(count(ev, {{"ev", "anim"}, {"object", "SugarReroll"}}, opened), 0) << "the sugars were dealt again";
       EXPECT_EQ(count(ev, {{"ev", "popup"}}, opened), 0) << "the greyed exit opened the leave popup";
     }},
    {"the goods panel sliding away over the deal-again button",
     {"--scene", "MainGameScene", "--stage", "4"},
     "until gameState value=GOODSSELECT 30\nwait 0.6\nbutton btnSelect0\nwait 0.05\ntouch SugarReroll\nwait 1\n",
     [](const Events& ev) {
       EXPECT_EQ(count(ev, {{"ev", "message"}, {"name", "btnSelect"}}), 2) << "both taps reach the panel";
       EXPECT_EQ(count(ev, {{"ev", "sound"}, {"clip", "snd07"}}), 1) << "the second tap chose again";
       EXPECT_EQ(count(ev, {{"ev", "anim"}, {"object", "SugarReroll"}}), 0) << "the covered button dealt";
       EXPECT_EQ(count(ev, {{"ev", "anim"}, {"object", "SugarSparkle"}}), 0);
     }},
    {"the language list over the music slider",
     {"--scene", "Menu1Scene"},
     // The list opens upwards over both sliders; y 1162 is the music slider's middle.
     "wait 1\nbutton btnSetting\nwait 0.5\ntap 630 1335\nwait 0.2\ntap 630 1162\nwait 0.2\nstate\n",
     [](const Events& ev) {
       const long state = find(ev, {{"ev", "state"}});
       ASSERT_GE(state, 0);
       EXPECT_EQ(ev[state]["popup"], "PopupSetScript");
       EXPECT_NE(ev[state]["locale"], "en") << "the option over the slider was not chosen";
       EXPECT_EQ(ev[state]["musicVolume"], 1.0) << "the slider under the list moved";
     }},
    {"a quick click whose press and release reach the game in one frame",
     {"--scene", "MainGameScene", "--stage", "0"},
     // The camera button's middle on the design screen.
     "until gameState value=GOODSSELECT 30\nwait 0.6\nclick 258 98\nwait 1\nstate\n",
     [](const Events& ev) {
       EXPECT_EQ(count(ev, {{"ev", "message"}, {"name", "CameraButton"}, {"text", "0"}}), 1) << "the click was no tap";
       EXPECT_EQ(count(ev, {{"ev", "photo"}, {"op", "capture"}}), 1);
     }},
    {"a press on the exit button dragged off before the release",
     {"--scene", "MainGameScene", "--stage", "0"},
     "until gameState value=GOODSSELECT 30\nwait 0.6\npress 98 98\nmove 640 400\nmove 640 700\nrelease\n"
     "wait 0.5\nstate\ntap 98 98\nwait 0.2\nstate\n",
     [](const Events& ev) {
       const long first = find(ev, {{"ev", "state"}});
       const long second = find(ev, {{"ev", "state"}}, first + 1);
       ASSERT_GT(second, first);
       EXPECT_EQ(count(ev, {{"ev", "popup"}}, 0, first), 0) << "the release off the button pressed it";
       EXPECT_EQ(ev[first]["isPause"], false);
       EXPECT_EQ(count(ev, {{"ev", "popup"}, {"open", true}}, first), 1);
       EXPECT_EQ(count(ev, {{"ev", "sound"}, {"clip", "button"}}, first), 1) << "the exit button clicks";
       EXPECT_EQ(ev[second]["popup"], "PopupStoreExitScript");
     }},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class PointerRoute : public ::testing::TestWithParam<Case> {};

TEST_P(PointerRoute, TheTouchGoesToWhatIsOnTop) {
  const Case& c = GetParam();
  const auto dir = play::scratchDir("pointer");
  play::writeFile(dir / "steps.txt", c.script);
  std::vector<std::string> args = {"--headless", "--seed", "5", "--script", (dir / "steps.txt").string(), "--events",
                                   (dir / "events.jsonl").string()};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const auto r = play::runGame(args);
  ASSERT_EQ(r.status, 0) << c.what << "\n" << r.output;
  c.check(play::readEvents(dir / "events.jsonl"));
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointerRoute, ::testing::ValuesIn(kCases), [](const ::testing::TestParamInfo<Case>& param) {
  std::string name;
  for (const char* p = param.param.what; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
});

}  // namespace
