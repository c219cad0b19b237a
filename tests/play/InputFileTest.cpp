// Session input files: what is written reads back exactly, and a damaged file is refused with
// its line named rather than replayed as something else.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RunSupport.h"
#include "app/InputFile.h"

namespace {

using Event = engine::Input::Event;

// Builds a session whose values are chosen to be easily lost in text: extreme numbers, quotes, a
// comment sign inside a string, and frames with several kinds of content.
app::InputFile sample() {
  app::InputFile f;
  f.header.version = "0.1.0";
  f.header.content = "fnv1a64:0123456789abcdef";
  // The largest unsigned 32-bit value, which a signed 32-bit reading would not hold.
  f.header.seed = 4294967295u;
  f.header.width = 720;
  f.header.height = 1560;
  f.header.stage = 3;
  f.header.scene = "MainGameScene";
  f.header.locale = "de_DE.UTF-8";
  // The settings mix whole number, float and text, and the type must survive too. One string holds
  // quotes and a #, which must not begin a comment; another is the word "text", which is also the
  // type's name in the file.
  f.header.settings = {{"BGMMuted", 1}, {"Volume", 0.1f}, {"Name", std::string("a \"quoted\" # name")},
                      {"textLanguage", std::string("text")}};
  const double third = 1.0 / 3.0;
  // Numbers start at 1 while indexes start at 0, so frames[4] is frame 5. Frames 1 to 29 last 1/60
  // s and frames 30 to 40 last 0.017 s, which forces a new idle run at 30.
  for (int n = 1; n <= 40; ++n) f.frames.push_back({n, n < 30 ? 1.0 / 60.0 : 0.017});
  // Positions and lengths that only the shortest exact text keeps.
  f.frames[4].input = {{Event::Press, {640.1f, 1771.5826f}, 0}, {Event::Move, {float(third), 1e-7f}, 0}};
  // The top bit is set, so this number does not fit a signed 64-bit integer.
  f.frames[4].events = {0xfedcba9876543210ull, {"sound", "anim"}};
  f.frames[5].input = {{Event::Release, {}, 0}, {Event::KeyPress, {}, 0, engine::Key::Escape}};
  // A size of 0 by 0 is still a given size and must not read back as a frame without one.
  f.frames[6].screen = std::pair{0, 0};
  f.frames[6].input = {{Event::Press, {1, 2}, 3}, {Event::KeyRelease, {}, 0, engine::Key::F11}};
  f.frames[7].screen = std::pair{1920, 1080};
  f.frames[7].seconds = third;
  f.frames[39].quit = true;
  return f;
}

// Writes the session through the real writer and returns the file's text. It uses EXPECT because
// gtest's ASSERT macros cannot be used in a function that returns a value.
std::string written(const app::InputFile& f) {
  const auto dir = play::scratchDir("inputfile");
  app::InputFileWriter w;
  std::string error;
  EXPECT_TRUE(w.open(dir / "in.txt", f.header, error)) << error;
  for (const auto& frame : f.frames) EXPECT_TRUE(w.write(frame));
  // Closed before the file is read, so that the text is complete on disk and a failure at the end
  // of writing is seen.
  EXPECT_TRUE(w.close());
  std::ifstream in(dir / "in.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove_all(dir);
  return text.str();
}

TEST(InputFile, WhatIsWrittenReadsBackExactlyWithIdleFramesFolded) {
  const app::InputFile f = sample();
  const std::string text = written(f);
  // Idle frames of one length are one line each run; frames 9…29 are idle at 1/60 s.
  EXPECT_NE(text.find("idle 21 0.016666666666666666\n"), std::string::npos) << text;
  std::string error;
  auto back = app::parseInputFile(text, "in.txt", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->header.version, f.header.version);
  EXPECT_EQ(back->header.content, f.header.content);
  EXPECT_EQ(back->header.seed, f.header.seed);
  EXPECT_EQ(std::pair(back->header.width, back->header.height), std::pair(720, 1560));
  EXPECT_EQ(back->header.stage, 3);
  EXPECT_EQ(back->header.scene, "MainGameScene");
  EXPECT_EQ(back->header.locale, "de_DE.UTF-8");
  EXPECT_EQ(back->header.settings, f.header.settings);
  // Must stop the test on a mismatch, as the loop below indexes both lists by the same number.
  ASSERT_EQ(back->frames.size(), f.frames.size());
  for (size_t i = 0; i < f.frames.size(); ++i) {
    const auto &a = f.frames[i], &b = back->frames[i];
    EXPECT_EQ(b.number, a.number);
    EXPECT_EQ(b.seconds, a.seconds) << "frame " << a.number;  // exact, not near
    EXPECT_EQ(b.screen, a.screen) << "frame " << a.number;
    EXPECT_EQ(b.input, a.input) << "frame " << a.number;
    EXPECT_EQ(b.quit, a.quit) << "frame " << a.number;
    EXPECT_EQ(b.events, a.events) << "frame " << a.number;
  }
}

TEST(InputFile, ADamagedFileIsRefusedNamingItsLine) {
  const std::string head = "sugarspin-input 1\nversion 0.1.0\nseed 1\nscreen 720 1560\n";
  // Each case pairs a whole file text with a part of the message it must cause. For example, `idle
  // 5` stands for frames 1 to 5, so a following `frame 5` is refused because 6 is due.
  const struct {
    std::string text;
    std::string says;
  } cases[] = {
      {"", "not a sugarspin input file"},
      {"hello\n", "line 1: not a sugarspin input file"},
      {"sugarspin-input 3\n", "line 1: format 3 is newer"},
      {head + "frame 2 0.016\n", "line 5: frame 2 where frame 1 was expected"},
      {head + "frame 1 0.016\nframe 3 0.016\n", "line 6: frame 3 where frame 2"},
      {head + "idle 5 0.016\nframe 5 0.016\n", "line 6: frame 5 where frame 6"},
      {head + "frame 1 -0.016\n", "line 5: frame takes"},
      {head + "frame 1 nan\n", "line 5: frame takes"},
      {head + "frame 1 0.016\npress 0 10\n", "line 6: press takes"},
      {head + "frame 1 0.016\npress 0 10 inf\n", "line 6: press takes"},
      {head + "frame 1 0.016\nrelease\n", "line 6: release takes"},
      {head + "frame 1 0.016\nkey down capslock\n", "line 6: key takes"},
      {head + "frame 1 0.016\nevents 12ab sound\n", "line 6: events takes"},
      {head + "frame 1 0.016\nscreen 100 99999\n", "line 6: screen takes"},
      {head + "frame 1 0.016\njump 3\n", "line 6: cannot read 'jump'"},
      {head + "idle 3 0.016\npress 0 1 1\n", "line 6: 'press' after idle frames"},
      {head + "idle 999999999999 0.016\n", "line 5: idle takes"},
      {head + "setting Volume float loud\n", "line 5: setting takes"},
      {head + "setting Name text unquoted\n", "line 5: setting Name: text takes a quoted string"},
      {head + "seed -4\n", "line 5: cannot read 'seed'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(app::parseInputFile(c.text, "in.txt", error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
    // Searching backwards from position 0 can match only at the start, so this requires the
    // message to begin with the file name given to the parser.
    EXPECT_EQ(error.rfind("in.txt", 0), 0u) << error;
  }
}

// Covers a comment before the format line, blank lines, comments after values and an indented
// step.
TEST(InputFile, CommentsAndBlankLinesAreIgnored) {
  std::string error;
  auto f = app::parseInputFile(
      "# a session\nsugarspin-input 1\n\nseed 9   # the seed\nscreen 720 1560\nframe 1 0.5\n  press 2 3 4 # a finger\n",
      "in.txt", error);
  ASSERT_TRUE(f) << error;
  EXPECT_EQ(f->header.seed, 9u);
  ASSERT_EQ(f->frames.size(), 1u);
  // In the text the finger comes first and the position after it: `press 2 3 4` is finger 2 at (3,
  // 4).
  EXPECT_EQ(f->frames[0].input, (std::vector<Event>{{Event::Press, {3, 4}, 2}}));
}

}  // namespace
