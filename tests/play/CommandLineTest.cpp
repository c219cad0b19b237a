// The command line: every option DESIGN.md promises, and one-line errors for the rest.
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace {

app::ParseResult parse(std::vector<const char*> args) {
  args.insert(args.begin(), "sugarspin");
  return app::parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsEveryOption) {
  auto r = parse({"--headless", "--record", "out", "--events", "ev.jsonl", "--script", "s.txt", "--seed", "42",
                  "--window", "720x1280", "--fullscreen", "--autoplay=sloppy", "--days", "6", "--stage", "3"});
  ASSERT_EQ(r.error, "");
  const auto& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.recordDir, "out");
  EXPECT_EQ(o.eventsFile, "ev.jsonl");
  EXPECT_EQ(o.scriptFile, "s.txt");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.windowWidth, 720);
  EXPECT_EQ(o.windowHeight, 1280);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.autoplay, "sloppy");
  EXPECT_EQ(o.days, 6);
  EXPECT_EQ(o.stage, 3);
  auto saved = parse({"--save-input", "in.txt", "--autoplay"});
  EXPECT_EQ(saved.options.saveInputFile, "in.txt");
  auto replayed = parse({"--replay", "in.txt", "--headless", "--record", "out"});
  ASSERT_EQ(replayed.error, "");
  EXPECT_EQ(replayed.options.replayFile, "in.txt");
}

TEST(CommandLine, AutoplayWithoutValuePlaysWell) {
  EXPECT_EQ(parse({"--autoplay"}).options.autoplay, "good");
  EXPECT_EQ(parse({"--seed=7"}).options.seed, 7u);
}

TEST(CommandLine, RefusesBadInputWithOneLine) {
  const std::vector<std::vector<const char*>> cases = {
      {"--bogus"},         {"--seed"},          {"--seed", "x"},       {"--seed", "-1"},
      {"--window", "720"}, {"--window", "0x0"}, {"--stage", "5"},      {"--days", "0"},
      {"--autoplay=wild"}, {"--record"},        {"--window", "10x10"}, {"extra"},
      {"--window", "16384x16384"}, {"--window", "8192x8192"},  // gigabytes of picture buffers
      {"--bo\ngus"},      {"--seed", "1\r\n2"},  // line breaks in what is quoted back
      {"--replay"},        {"--save-input"},
      // a replay takes its start and its input from its file alone
      {"--replay", "a.txt", "--autoplay"}, {"--replay", "a.txt", "--seed", "3"},
      {"--replay", "a.txt", "--script", "s.txt"}, {"--replay", "a.txt", "--window", "720x1280"},
      {"--replay", "a.txt", "--monkey"},   {"--replay", "a.txt", "--save-input", "b.txt"},
  };
  for (const auto& c : cases) {
    auto r = parse(c);
    EXPECT_NE(r.error, "") << c[0];
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
}

}  // namespace
