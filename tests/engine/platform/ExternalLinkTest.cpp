// Links: only plain http(s) addresses are opened, always as one argument of xdg-open, never
// through a shell.
#include "engine/platform/ExternalLink.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScratchDir.h"
#include "support/RecordingLauncher.h"

namespace {

using testing_support::ScratchDir;

using testsupport::RecordingLauncher;

// Checks which addresses and folders are handed to xdg-open and what is reported when they are
// not. RecordingLauncher keeps the argument list of each launch in runs, and LogCapture counts the
// errors, so a test can compare the answer, the launch and the log. The last test calls
// spawnDetached directly with real program names.
TEST(ExternalLink, OpensOnlyPlainWebAddresses) {
  struct Case {
    std::string url;
    bool opened;
  };
  // The explicit length 22 keeps the null byte and the x after the 20 characters of the address.
  // Without it the string would end at the null and equal the first, accepted case.
  const std::vector<Case> cases = {
      {"https://example.com/", true},
      {"http://example.com", true},
      {"HTTPS://Example.COM/Path?q=1&r=2#top", true},
      {"hTtP://example.com:8080/a;b", true},
      {"https://example.com/$(reboot);`id`|cat", true},  // harmless: no shell ever sees it
      {"https://例え.jp/", true},
      {"", false},
      {"example.com", false},
      {"ftp://example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"https:/example.com", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://?q", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"https://example.com/\t", false},
      {std::string("https://example.com/\0x", 22), false},
      {"https://example.com/\x7f", false},
      {"-https://example.com", false},
      {"https://example.com/" + std::string(5000, 'a'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // A new recorder and log for each address let the counts below start from zero.
    RecordingLauncher launcher;
    testing_support::LogCapture log;
    EXPECT_EQ(engine::openExternalLink(c.url), c.opened);
    if (c.opened) {
      ASSERT_EQ(launcher.runs.size(), 1u);
      // The address must arrive unchanged and in one piece, with its capitals and its semicolons.
      EXPECT_EQ(launcher.runs[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(launcher.runs.empty());
      EXPECT_EQ(log.count(engine::log::Level::Error), 1);
    }
  }
}

TEST(ExternalLink, AFailedLaunchIsReportedAsNotOpened) {
  RecordingLauncher launcher(false);
  testing_support::LogCapture log;
  // The address is acceptable, so the launch is tried once and its failure alone makes the answer
  // false.
  EXPECT_FALSE(engine::openExternalLink("https://example.com/"));
  EXPECT_EQ(launcher.runs.size(), 1u);
  EXPECT_EQ(log.count(engine::log::Level::Error), 1);
}

TEST(ExternalLink, ShowsOnlyExistingFoldersByAbsolutePath) {
  ScratchDir dir;
  dir.write("photo.png", "x");
  std::filesystem::create_directory(dir / "with space");
  RecordingLauncher launcher;
  EXPECT_TRUE(engine::openFolder(dir.path()));
  EXPECT_TRUE(engine::openFolder(dir / "with space"));
  EXPECT_FALSE(engine::openFolder(dir / "photo.png"));
  EXPECT_FALSE(engine::openFolder(dir / "missing"));
  EXPECT_FALSE(engine::openFolder("relative/folder"));
  const std::vector<std::vector<std::string>> expected = {
      {"xdg-open", dir.path().string()}, {"xdg-open", (dir / "with space").string()}};
  // The file, the missing folder and the relative path add no run. The space does not split the
  // second path into two arguments.
  EXPECT_EQ(launcher.runs, expected);
}

// The default launcher itself, with programs that exist everywhere.
TEST(ExternalLink, SpawningReportsWhetherTheProgramStarted) {
  testing_support::LogCapture log;
  EXPECT_TRUE(engine::spawnDetached({"true"}));
  // A program that cannot be found and an empty argument list both have to come back as false.
  EXPECT_FALSE(engine::spawnDetached({"sugarspin-no-such-program-here"}));
  EXPECT_FALSE(engine::spawnDetached({}));
}

}  // namespace
