// The --script reader: every step, and a clear message for a malformed line.
#include <gtest/gtest.h>

#include "app/Script.h"

namespace {
using K = app::ScriptStep::Kind;

TEST(Script, ReadsEveryStep) {
  const char* text =
      "# a comment\n"
      "load TitleScene\n"
      "wait 1.5   # trailing comment\n"
      "until gameState value=STAY guide=sugar 20\n"
      "tap 640 960\npress 1 2\nmove 3 4\nrelease\n"
      "drag 300 900 980 900 0.5\n"
      "touch Sugar1\nbutton btnStartGame\nkey escape\n"
      "send MainGameManager setAniAction snd/button/1/1/0\n"
      "state\nwhere Sugar1\nshot day\n";
  auto p = app::parseScript(text, "s.txt");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.steps.size(), 15u);
  EXPECT_EQ(p.steps[0].kind, K::Load);
  EXPECT_EQ(p.steps[0].words[0], "TitleScene");
  EXPECT_EQ(p.steps[1].numbers[0], 1.5);
  EXPECT_EQ(p.steps[2].kind, K::Until);
  EXPECT_EQ(p.steps[2].match.at("value"), "STAY");
  EXPECT_EQ(p.steps[2].match.at("guide"), "sugar");
  EXPECT_EQ(p.steps[2].timeout, 20);
  EXPECT_EQ(p.steps[7].numbers.size(), 5u);
  EXPECT_EQ(p.steps[11].words[2], "snd/button/1/1/0");
  EXPECT_EQ(p.steps[14].line, 16);
}

TEST(Script, ReadsTheScreenAndPlayerSteps) {
  auto p = app::parseScript("resize 1920x1080\nplay sloppy\nplay off\nguides\nwhere MainGame/BsomObject\n", "s");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.steps.size(), 5u);
  EXPECT_EQ(p.steps[0].kind, K::Resize);
  EXPECT_EQ(p.steps[0].numbers, (std::vector<double>{1920, 1080}));
  EXPECT_EQ(p.steps[1].kind, K::Play);
  EXPECT_EQ(p.steps[1].words[0], "sloppy");
  EXPECT_EQ(p.steps[2].words[0], "off");
  EXPECT_EQ(p.steps[3].kind, K::Guides);
  EXPECT_EQ(p.steps[4].words[0], "MainGame/BsomObject");
}

TEST(Script, UntilDefaultsToSixtySeconds) {
  auto p = app::parseScript("until scene name=Menu1Scene\n", "s");
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.steps[0].timeout, 60);
}

TEST(Script, MalformedLinesNameTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"jump 1 2", "unknown step"},   {"tap 1", "takes 2"},        {"tap a b", "not a number"},
      {"wait -1", "negative"},        {"until", "event kind"},     {"until scene bogus", "KEY=VALUE"},
      {"send Obj", "OBJECT and MESSAGE"}, {"release now", "takes 0"},
      {"resize 720", "WxH"},          {"resize 0x100", "WxH"},     {"resize 720x", "WxH"},
      {"resize 9000x100", "8192"},    {"resize 72.5x100", "WxH"},  {"resize 720 1560", "WxH"},
      {"play fast", "good, sloppy or off"}, {"play", "takes 1"},   {"guides now", "takes 0"},
      // Sizes and durations that would not fit the frame counts or the picture buffers.
      {"resize 8192x8192", "7680x4320"}, {"wait 1e308", "at most 86400"}, {"wait 86401", "at most 86400"},
      {"drag 0 0 10 10 1e308", "at most 86400"}, {"until scene 1e308", "at most 86400"},
      // A shot is a file in the record folder, never a path out of it.
      {"shot ../../x", "plain name"}, {"shot /tmp/x", "plain name"}, {"shot a/b", "plain name"},
      {"shot .hidden", "plain name"},
  };
  for (auto [line, why] : cases) {
    auto p = app::parseScript(std::string("wait 1\n") + line + "\n", "s.txt");
    EXPECT_NE(p.error.find("s.txt line 2"), std::string::npos) << line << ": " << p.error;
    EXPECT_NE(p.error.find(why), std::string::npos) << line << ": " << p.error;
    EXPECT_TRUE(p.steps.empty());
  }
}

}  // namespace
