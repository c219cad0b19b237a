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
  };
  for (auto [line, why] : cases) {
    auto p = app::parseScript(std::string("wait 1\n") + line + "\n", "s.txt");
    EXPECT_NE(p.error.find("s.txt line 2"), std::string::npos) << line << ": " << p.error;
    EXPECT_NE(p.error.find(why), std::string::npos) << line << ": " << p.error;
    EXPECT_TRUE(p.steps.empty());
  }
}

}  // namespace
