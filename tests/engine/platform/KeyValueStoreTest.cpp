// The settings store: values and their types survive a restart, a damaged file never stops the
// game, and a failed write never damages the file that was there.
#include "engine/platform/KeyValueStore.h"

#include <climits>
#include <functional>
#include <limits>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "LogCapture.h"
#include "ScratchDir.h"
#include "engine/platform/AtomicFile.h"

namespace {

using engine::KeyValueStore;
using engine::log::Level;
using testing_support::LogCapture;
using testing_support::ScratchDir;

// Writes settings through a KeyValueStore and opens another store on the same file to see what a
// restart would find. A set or a delete is saved at once, so the file can be reopened without a
// closing step. The tests begin with types and deletes, go on to refused floats and damaged files,
// and end with writes that fail, where memory keeps the new value and the disk keeps the old file.
// A store made without a path lives in memory only.
TEST(KeyValueStore, ValuesKeepTheirTypesAcrossARestart) {
  ScratchDir dir;
  {
    KeyValueStore store(dir / "prefs.json");
    store.setInt("BGMMuted", 1);
    store.setInt("lowest", INT_MIN);
    store.setFloat("volume", 0.1f);
    // A whole number is the risky float: written as a bare 2 it could come back as an int.
    store.setFloat("whole", 2.0f);
    store.setString("locale", "ko");
    store.setString("name", "슈가 \"스핀\"\n");
    store.setString("empty", "");
    store.setString("broken utf8", "a\xff");  // must not stop the save
  }
  KeyValueStore reopened(dir / "prefs.json");
  EXPECT_TRUE(reopened.loadedCleanly());
  EXPECT_EQ(reopened.getInt("BGMMuted", -1), 1);
  EXPECT_EQ(reopened.getInt("lowest", 0), INT_MIN);
  EXPECT_EQ(reopened.getFloat("volume", -1.0f), 0.1f);  // exactly, not nearly
  EXPECT_EQ(reopened.getFloat("whole", -1.0f), 2.0f);
  EXPECT_EQ(reopened.getString("locale", "?"), "ko");
  EXPECT_EQ(reopened.getString("name", "?"), "슈가 \"스핀\"\n");
  EXPECT_TRUE(reopened.hasKey("empty"));
  EXPECT_EQ(reopened.getString("empty", "?"), "");
  // The byte ff is not valid UTF-8. It comes back as the replacement character U+FFFD, whose bytes
  // are EF BF BD, and the a before it is kept.
  EXPECT_EQ(reopened.getString("broken utf8"), "a\xEF\xBF\xBD");

  // A whole float stays a float and an int stays an int: each reads only through its own getter.
  EXPECT_EQ(reopened.getInt("whole", -7), -7);
  EXPECT_EQ(reopened.getFloat("BGMMuted", -7.0f), -7.0f);
  EXPECT_EQ(reopened.getString("BGMMuted", "fallback"), "fallback");
  EXPECT_EQ(reopened.getInt("missing", 42), 42);
}

TEST(KeyValueStore, ASetReplacesTheTypeAndDeletesAreSavedAtOnce) {
  ScratchDir dir;
  KeyValueStore store(dir / "prefs.json");
  store.setInt("a", 1);
  store.setInt("b", 2);
  store.setInt("c", 3);
  store.setString("a", "now text");
  store.deleteKey("b");
  // The key now holds text, so the int getter answers with its default instead of the old 1.
  EXPECT_EQ(store.getInt("a", -1), -1);
  EXPECT_FALSE(store.hasKey("b"));

  // The first store is still open here, so the values can only come from saves made by the calls
  // above.
  KeyValueStore reopened(dir / "prefs.json");
  EXPECT_EQ(reopened.getString("a"), "now text");
  EXPECT_FALSE(reopened.hasKey("b"));
  EXPECT_EQ(reopened.getInt("c"), 3);

  reopened.deleteAll();
  KeyValueStore emptied(dir / "prefs.json");
  // A store emptied on purpose must load cleanly and not count as damaged.
  EXPECT_TRUE(emptied.loadedCleanly());
  EXPECT_FALSE(emptied.hasKey("a"));
  EXPECT_FALSE(emptied.hasKey("c"));
}

TEST(KeyValueStore, NonFiniteFloatsAreRefusedAndTheOldValueStays) {
  KeyValueStore store;
  LogCapture log;
  store.setFloat("volume", 0.5f);
  store.setFloat("volume", std::numeric_limits<float>::quiet_NaN());
  store.setFloat("volume", std::numeric_limits<float>::infinity());
  // JSON has no way to write NaN or infinity. Each refused set logs one error and leaves 0.5 in
  // place.
  EXPECT_EQ(store.getFloat("volume"), 0.5f);
  EXPECT_EQ(log.count(Level::Error), 2);
}

// Each case spoils a good file in its own way; every one must load as defaults with one warning
// and be replaced by a good file at the next save.
TEST(KeyValueStore, ADamagedFileLoadsAsDefaultsAndIsRewrittenGood) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> spoil;
  };
  // Edits the file behind the store's back, so a checksum already in it still belongs to the old
  // content.
  auto rewrite = [](const std::filesystem::path& file, auto edit) {
    std::string text = engine::readWholeFile(file).value();
    edit(text);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  };
  // The length 11 keeps the null byte inside the garbage. Changing 1234 to 9999 leaves well-formed
  // JSON of the same length, so only the checksum can tell. The oversized file is written by a
  // store itself and has to be refused for its size.
  const std::vector<Case> cases = {
      {"garbage bytes", [&](auto& f) { rewrite(f, [](std::string& t) { t = std::string("\x89\x00\xff garbage", 11); }); }},
      {"empty file", [&](auto& f) { rewrite(f, [](std::string& t) { t.clear(); }); }},
      {"truncated", [&](auto& f) { rewrite(f, [](std::string& t) { t.resize(t.size() / 2); }); }},
      {"value edited (checksum mismatch)",
       [&](auto& f) { rewrite(f, [](std::string& t) { t.replace(t.find("1234"), 4, "9999"); }); }},
      {"checksum removed", [&](auto& f) { rewrite(f, [](std::string& t) { t.replace(t.find("checksum"), 8, "chekcsum"); }); }},
      {"JSON of another shape", [&](auto& f) { rewrite(f, [](std::string& t) { t = "[1, 2, 3]"; }); }},
      {"a good file far too large",
       [](auto& f) { KeyValueStore(f).setString("padding", std::string(KeyValueStore::kMaxFileBytes, 'x')); }},
      {"a folder in its place",
       [](auto& f) {
         std::filesystem::remove(f);
         std::filesystem::create_directory(f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const auto file = dir / "prefs.json";
    {
      KeyValueStore store(file);
      store.setInt("coins", 1234);
      store.setString("locale", "ja");
    }
    c.spoil(file);

    // The capture starts after the spoiling, so lines logged by a store used for that are not
    // counted as the one warning.
    LogCapture log;
    KeyValueStore damaged(file);
    EXPECT_FALSE(damaged.loadedCleanly());
    EXPECT_FALSE(damaged.hasKey("coins"));
    EXPECT_EQ(damaged.getString("locale", "en"), "en");
    EXPECT_EQ(log.count(Level::Warning), 1);

    // A rename cannot replace a folder, so this one is cleared by hand. In the other cases the bad
    // file stays for the save to replace.
    if (std::filesystem::is_directory(file)) std::filesystem::remove(file);
    // The store that met the damage does the repair, and the next one must find a good file.
    damaged.setString("locale", "th");
    KeyValueStore repaired(file);
    EXPECT_TRUE(repaired.loadedCleanly());
    EXPECT_EQ(repaired.getString("locale"), "th");
  }
}

TEST(KeyValueStore, SavingLeavesNoTemporaryFileBehind) {
  ScratchDir dir;
  KeyValueStore store(dir / "prefs.json");
  for (int i = 0; i < 5; ++i) store.setInt("n", i);
  EXPECT_TRUE(store.save());
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"prefs.json"});
}

TEST(KeyValueStore, AFolderThatCannotBeMadeKeepsValuesInMemoryAndLogsOnce) {
  ScratchDir dir;
  dir.write("blocker", "a file where the folder should be");
  LogCapture log;
  // The path runs through blocker, which is a file, so the folders below it cannot be made.
  KeyValueStore store(dir / "blocker" / "sugarspin" / "prefs.json");
  store.setInt("EffectMuted", 1);
  store.setInt("BGMMuted", 1);
  EXPECT_FALSE(store.save());
  EXPECT_EQ(store.getInt("EffectMuted"), 1);
  EXPECT_EQ(store.getInt("BGMMuted"), 1);
  // One "not saved" report for the store, however often it tries.
  int notSaved = 0;
  // Only lines of the prefs area are counted, because other areas may log the same trouble. Two
  // sets and one save must add up to a single report.
  for (const auto& line : log.lines()) notSaved += line.area == "prefs" ? 1 : 0;
  EXPECT_EQ(notSaved, 1);
}

// The disk fills up halfway through the new file (a file-size limit stands in for a full disk,
// since the tests may run as root, who can write anywhere).
TEST(KeyValueStore, AWriteThatFailsHalfwayLeavesTheOldFileIntact) {
  ScratchDir dir;
  const auto file = dir / "prefs.json";
  KeyValueStore store(file);
  store.setString("locale", "vi");
  // Kept to compare the file byte for byte after the failed save.
  const std::string before = engine::readWholeFile(file).value();

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write returns an error that the store can handle.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again afterwards. The 20000 characters of
  // the story do not fit into 4096 bytes.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  LogCapture log;
  store.setString("story", std::string(20000, 'x'));
  // The limit and the handler are put back before the checks, so the rest of the test run does not
  // inherit them.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(engine::readWholeFile(file).value(), before);
  // The half-written temporary file has to be gone as well.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"prefs.json"});
  // The failed save does not undo the set: the running game keeps the full story in memory.
  EXPECT_EQ(store.getString("story").size(), 20000u);
  EXPECT_GE(log.count(Level::Error), 1);
  EXPECT_EQ(KeyValueStore(file).getString("locale"), "vi");
}

TEST(KeyValueStore, AMemoryOnlyStoreWritesNothing) {
  ScratchDir dir;
  KeyValueStore store;
  store.setInt("a", 1);
  // With no file to write, save counts as a success and not as a failed write.
  EXPECT_TRUE(store.save());
  EXPECT_EQ(store.getInt("a"), 1);
  EXPECT_TRUE(store.file().empty());
}

}  // namespace
