// Sharing a file: handed to the desktop's default program as one argument, never through a
// shell; without such a program the caller learns where the file is.
#include "engine/platform/Share.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScratchDir.h"
#include "engine/platform/ExternalLink.h"
#include "support/RecordingLauncher.h"

namespace {

using testing_support::ScratchDir;

using testsupport::RecordingLauncher;

TEST(ShareFile, HandsTheFileAsOneArgumentOfTheDesktopHandler) {
  ScratchDir dir;
  // Spaces and shell characters are harmless: no shell ever sees the path.
  for (const char* name : {"photo.png", "my photo $(reboot);`id`|cat.png", "-dash.png"}) {
    SCOPED_TRACE(name);
    const auto file = dir.write(name, "png");
    RecordingLauncher launcher(true);
    const engine::ShareResult shared = engine::shareFile({file, "", "", ""});
    EXPECT_TRUE(shared.handed);
    EXPECT_EQ(shared.file, file);
    EXPECT_EQ(launcher.runs, (std::vector<std::vector<std::string>>{{"xdg-open", file.string()}}));
  }
}

TEST(ShareFile, WithoutAHandlerItSaysWhereTheFileIs) {
  ScratchDir dir;
  const auto file = dir.write("photo.png", "png");
  RecordingLauncher launcher(false);
  testing_support::LogCapture log;
  const engine::ShareResult shared = engine::shareFile({file, "", "subject", "text"});
  EXPECT_FALSE(shared.handed);
  EXPECT_EQ(shared.file, file);
  EXPECT_EQ(launcher.runs.size(), 1u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos);
}

TEST(ShareFile, OnlyAnExistingFileByItsAbsolutePathIsHanded) {
  ScratchDir dir;
  dir.write("photo.png", "png");
  const std::filesystem::path cases[] = {
      "photo.png",                     // relative
      dir / "missing.png",             // not there
      dir.path(),                      // a folder
      dir / "photo.png\n--help",       // control characters
      "",
  };
  for (const auto& path : cases) {
    SCOPED_TRACE(path.string());
    RecordingLauncher launcher(true);
    testing_support::LogCapture log;
    EXPECT_FALSE(engine::shareFile({path, "", "", ""}).handed);
    EXPECT_TRUE(launcher.runs.empty());
    EXPECT_EQ(log.count(engine::log::Level::Error), 1);
  }
}

}  // namespace
