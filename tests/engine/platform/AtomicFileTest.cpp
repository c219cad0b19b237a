// Whole-file reads and writes against what a careless user or an attacker leaves in their way:
// folders, FIFOs, devices and huge files where a file is read; links and stale files where a
// temporary file is written.
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LogCapture.h"
#include "ScratchDir.h"
#include "engine/platform/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::ScratchDir;

TEST(ReadWholeFile, ReadsOnlyARegularFileWithinTheCap) {
  ScratchDir dir;
  dir.write("small.json", "{}");
  dir.write("atCap.txt", std::string(1024, 'x'));
  dir.write("overCap.txt", std::string(1025, 'x'));
  fs::create_directories(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  // Past the default cap, sparse: its size alone refuses it.
  dir.write("huge.json", "");
  fs::resize_file(dir / "huge.json", engine::kMaxReadBytes + 1);

  const struct {
    fs::path file;
    std::uintmax_t cap;
    const char* problem;  // nullptr: read whole
  } cases[] = {
      {dir / "small.json", engine::kMaxReadBytes, nullptr},
      {dir / "atCap.txt", 1024, nullptr},
      {dir / "overCap.txt", 1024, "is larger than"},
      {dir / "huge.json", engine::kMaxReadBytes, "is larger than 16 MiB"},
      {dir / "folder", engine::kMaxReadBytes, "is not a regular file"},
      {dir / "fifo", engine::kMaxReadBytes, "is not a regular file"},  // no writer: a read would wait
      {"/dev/zero", engine::kMaxReadBytes, "is not a regular file"},   // a read would never end
      {dir / "missing.json", engine::kMaxReadBytes, "cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::string problem;
    const std::optional<std::string> text = engine::readWholeFile(c.file, &problem, c.cap);
    if (!c.problem) {
      ASSERT_TRUE(text.has_value()) << problem;
      EXPECT_EQ(text->size(), fs::file_size(c.file));
    } else {
      EXPECT_FALSE(text.has_value());
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
}

// A link planted where the temporary file goes would have the write land on its target.
TEST(WriteFileAtomically, APlantedLinkAtTheTemporaryNameIsNotFollowed) {
  ScratchDir dir;
  const fs::path target = dir.write("precious.txt", "keep me");
  const fs::path file = dir / "prefs.json";
  fs::create_symlink(target, dir / ("prefs.json." + std::to_string(::getpid()) + ".tmp"));
  ASSERT_TRUE(engine::writeFileAtomically(file, "new"));
  EXPECT_EQ(engine::readWholeFile(target).value(), "keep me");
  EXPECT_EQ(engine::readWholeFile(file).value(), "new");
  EXPECT_FALSE(fs::is_symlink(file));
}

// A run killed mid-save leaves its temporary file; the next start removes it, but never the
// temporary file of a copy of the game that is saving right now.
TEST(WriteFileAtomically, TemporaryFilesOfKilledRunsAreRemovedAtTheNextStart) {
  ScratchDir dir;
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string live = std::to_string(::getppid());
  dir.write("prefs.json." + std::to_string(dead) + ".tmp", "half a save");
  dir.write("prefs.json." + live + ".tmp", "a save in progress");
  dir.write("other.json." + std::to_string(dead) + ".tmp", "not ours");
  dir.write("prefs.json.notes.tmp", "not ours either");

  engine::KeyValueStore store(dir / "prefs.json");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"other.json." + std::to_string(dead) + ".tmp",
                                                     "prefs.json." + live + ".tmp", "prefs.json.notes.tmp"}));
}

// Settings that cannot be written, changed again and again: one line for the run, from any part.
TEST(WriteFileAtomically, ASaveThatKeepsFailingIsReportedOnce) {
  ScratchDir dir;
  fs::create_directories(dir / "prefs.json");  // rename cannot replace a folder
  LogCapture log;
  engine::KeyValueStore store(dir / "prefs.json");
  log.clear();
  for (int i = 0; i < 50; ++i) store.setInt("EffectMuted", i % 2);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("settings not saved to " + (dir / "prefs.json").string()), std::string::npos);
  EXPECT_NE(log.lines()[0].text.find("cannot replace"), std::string::npos) << log.lines()[0].text;
}

}  // namespace
