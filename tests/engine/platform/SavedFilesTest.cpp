// Saved-file announcements: a platform that mirrors files (the browser keeps the settings in its
// own storage and hands photos out as downloads) hears of each whole file under its final name
// with exactly the bytes on disk, and of nothing that failed.
#include "engine/platform/SavedFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "ScratchDir.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/GallerySaver.h"
#include "engine/platform/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;

// Listens while alive; puts the previous observer back.
class Heard {
 public:
  Heard() {
    previous_ = engine::setSavedFileObserver(
        [this](const fs::path& file, std::string_view bytes) { files.emplace_back(file, std::string(bytes)); });
  }
  ~Heard() { engine::setSavedFileObserver(std::move(previous_)); }
  std::vector<std::pair<fs::path, std::string>> files;

 private:
  engine::SavedFileObserver previous_;
};

TEST(SavedFiles, EachSettingsChangeIsHeardWithTheFileAsWritten) {
  ScratchDir home;
  Heard heard;
  engine::KeyValueStore prefs(home / "data" / "prefs.json");
  prefs.setInt("BGMMuted", 1);
  prefs.setInt("BGMMuted", 1);  // no change, no write
  prefs.setString("Language", "th");
  ASSERT_EQ(heard.files.size(), 2u);
  for (const auto& [file, bytes] : heard.files) EXPECT_EQ(file, home / "data" / "prefs.json");
  EXPECT_EQ(heard.files.back().second, engine::readWholeFile(home / "data" / "prefs.json").value());

  // What was heard is a whole store: read back, it holds both settings.
  ScratchDir elsewhere;
  ASSERT_TRUE(engine::writeFileAtomically(elsewhere / "copy.json", heard.files.back().second));
  heard.files.clear();
  const engine::KeyValueStore copy(elsewhere / "copy.json");
  EXPECT_TRUE(copy.loadedCleanly());
  EXPECT_EQ(copy.getInt("BGMMuted"), 1);
  EXPECT_EQ(copy.getString("Language"), "th");
}

TEST(SavedFiles, APhotoIsHeardUnderTheNameItGotAndAFailedSaveIsNotHeard) {
  ScratchDir home;
  Heard heard;
  const engine::GallerySaver gallery(home / "Pictures");
  engine::Image photo(4, 4, 3);
  const auto first = gallery.save(photo, "Album", "Shot.png");
  const auto second = gallery.save(photo, "Album", "Shot.png");
  ASSERT_EQ(heard.files.size(), 2u);
  EXPECT_EQ(heard.files[0].first, first.path);
  EXPECT_EQ(heard.files[1].first, home / "Pictures" / "Album" / "Shot-2.png");
  EXPECT_EQ(heard.files[1].second, engine::readWholeFile(second.path).value());

  heard.files.clear();
  testing_support::LogCapture quiet;
  // A file where the album folder should be: nothing is saved, nothing announced.
  ASSERT_TRUE(engine::writeFileAtomically(home / "Blocked", "x"));
  heard.files.clear();
  EXPECT_EQ(engine::GallerySaver(home.path()).save(photo, "Blocked", "Shot.png").permission,
            engine::GallerySaver::Permission::Denied);
  EXPECT_FALSE(engine::writeFileAtomically(home / "Blocked" / "inside.txt", "x"));
  EXPECT_TRUE(heard.files.empty());
}

}  // namespace
