// The gallery: photos into an album of the pictures folder, never over an earlier photo, names
// that stay inside their folder, and where a player can fix a save that was not granted.
#include "engine/platform/GallerySaver.h"

#include <gtest/gtest.h>

#include <fstream>

#include "LogCapture.h"
#include "ScratchDir.h"
#include "engine/platform/ExternalLink.h"
#include "engine/platform/PngCodec.h"
#include "support/RecordingLauncher.h"

namespace {

namespace fs = std::filesystem;
using engine::GallerySaver;
using Permission = GallerySaver::Permission;
using testing_support::ScratchDir;

// Saves small generated pictures through GallerySaver into scratch folders and then looks at what
// is on disk. The red value tells the pictures apart, so reading one pixel back shows which photo
// a file holds. A save answers with a permission and a path, and the tests follow it through good
// saves, taken names, refused names and blocked folders. For the blocked ones they also check
// where the player is sent through settingsFolder, canOpenSettings and openSettings.
engine::Image picture(int w, int h, uint8_t red) {
  engine::Image image(w, h, 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.pixel(x, y)[0] = red;
  return image;
}

// A file that cannot be opened reads as an empty string, so comparing with text that is not empty
// still fails.
std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using testsupport::RecordingLauncher;

TEST(GallerySaverSave, WritesThePngIntoTheAlbumBelowThePicturesFolder) {
  ScratchDir home;
  const GallerySaver gallery(home / "Pictures");
  // Neither Pictures nor Album exists yet, so the save has to create both.
  const auto saved = gallery.save(picture(32, 18, 200), "Album", "Shot_20240307-090502.png");
  EXPECT_EQ(saved.permission, Permission::Granted);
  EXPECT_EQ(saved.path, home / "Pictures" / "Album" / "Shot_20240307-090502.png");
  const auto back = engine::loadPng(saved.path);
  ASSERT_TRUE(back.has_value());
  // PNG is lossless, so the loaded image must equal a freshly made one in full.
  EXPECT_EQ(*back, picture(32, 18, 200));
  // Nothing else is left in the album (no temporary file).
  EXPECT_EQ(home.entries(home / "Pictures" / "Album"), (std::vector<std::string>{"Shot_20240307-090502.png"}));
  // Other accounts must be able to read the photo; a file left with owner-only rights would fail
  // here.
  EXPECT_EQ(fs::status(saved.path).permissions() & fs::perms::others_read, fs::perms::others_read);
}

TEST(GallerySaverSave, ATakenNameGetsTheNextFreeSuffixAndTheEarlierPhotoStays) {
  ScratchDir home;
  const GallerySaver gallery(home.path());
  std::vector<fs::path> paths;
  for (uint8_t red : {10, 20, 30}) paths.push_back(gallery.save(picture(4, 4, red), "A", "Shot.png").path);
  EXPECT_EQ(paths, (std::vector<fs::path>{home / "A" / "Shot.png", home / "A" / "Shot-2.png", home / "A" / "Shot-3.png"}));
  // The first file still holds red 10 and the third holds 30, so the later saves did not write
  // over the first.
  EXPECT_EQ(engine::loadPng(paths[0])->pixel(0, 0)[0], 10);
  EXPECT_EQ(engine::loadPng(paths[2])->pixel(0, 0)[0], 30);

  // Whatever holds a name keeps it: a folder, or a link to a file elsewhere.
  ScratchDir other;
  const fs::path outside = other.write("keep.txt", "mine");
  // A folder holds Shot.png and a link holds Shot-2.png, so the first free name is Shot-3.png.
  fs::create_directories(home / "B" / "Shot.png");
  fs::create_symlink(outside, home / "B" / "Shot-2.png");
  EXPECT_EQ(gallery.save(picture(4, 4, 1), "B", "Shot.png").path, home / "B" / "Shot-3.png");
  // Writing through the link would have changed this file outside the album.
  EXPECT_EQ(bytesOf(outside), "mine");
}

TEST(GallerySaverSave, SuffixesGoBeforeTheExtension) {
  // Number 1 is the plain name, so the first visible suffix is 2.
  EXPECT_EQ(GallerySaver::suffixedName("Shot.png", 1), "Shot.png");
  EXPECT_EQ(GallerySaver::suffixedName("Shot.png", 2), "Shot-2.png");
  // Only the last dot starts the extension; a name without a dot gets its suffix at the end.
  EXPECT_EQ(GallerySaver::suffixedName("a.b.png", 12), "a.b-12.png");
  EXPECT_EQ(GallerySaver::suffixedName("Shot", 3), "Shot-3");
}

TEST(GallerySaverSave, NamesThatWouldLeaveTheirFolderAreRefused) {
  struct Case {
    std::string album, file;
  };
  // The last name has 256 characters, one more than the 255 bytes that common Linux file systems
  // allow.
  const Case cases[] = {
      {"A", "../x.png"}, {"A", "b/x.png"}, {"A", ".."}, {"A", "."}, {"A", ""}, {"A", "x\n.png"},
      {"..", "x.png"},   {"a/b", "x.png"}, {"", "x.png"}, {"A", "/etc/x.png"}, {"A", std::string(256, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.album + " | " + c.file);
    ScratchDir home;
    testing_support::LogCapture log;
    const GallerySaver gallery(home / "Pictures");
    const auto saved = gallery.save(picture(4, 4, 1), c.album, c.file);
    EXPECT_EQ(saved.permission, Permission::Denied);
    EXPECT_TRUE(saved.path.empty());
    // Not even the Pictures folder may appear, so the names have to be refused before anything is
    // created.
    EXPECT_TRUE(home.entries().empty());
    EXPECT_EQ(log.count(engine::log::Level::Error), 1);
  }
}

TEST(GallerySaverNotGranted, NothingIsWrittenAndThePicturesFolderIsWhereToFixIt) {
  struct Case {
    const char* what;
    const char* fileInTheWay;  // below the scratch folder
    bool empty;
    bool canOpen;
  };
  // The folder can be opened as long as Pictures is a folder, even if the album's place is
  // blocked. It cannot once Pictures itself is a file.
  const Case cases[] = {
      {"the album's place is taken by a file", "Pictures/Album", false, true},
      {"the pictures folder is a file", "Pictures", false, false},
      {"an empty picture", nullptr, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir home;
    fs::create_directories(home / "Pictures");
    if (c.fileInTheWay) {
      // The folder made above has to go first in the second case, where the file takes the place
      // of Pictures itself.
      fs::remove_all(home / c.fileInTheWay);
      home.write(c.fileInTheWay, "in the way");
    }
    testing_support::LogCapture log;
    RecordingLauncher launcher;
    const GallerySaver gallery(home / "Pictures");
    const auto saved = gallery.save(c.empty ? engine::Image() : picture(4, 4, 1), "Album", "Shot.png");
    EXPECT_EQ(saved.permission, Permission::Denied);
    EXPECT_FALSE(fs::exists(home / "Pictures" / "Album" / "Shot.png"));
    // At least one error, since a failed save may log more than one line on its way out.
    EXPECT_GE(log.count(engine::log::Level::Error), 1);
    EXPECT_EQ(gallery.settingsFolder(), home / "Pictures");
    EXPECT_EQ(gallery.canOpenSettings(), c.canOpen);
    if (c.canOpen) {
      EXPECT_TRUE(gallery.openSettings());
      EXPECT_EQ(launcher.runs, (std::vector<std::vector<std::string>>{{"xdg-open", (home / "Pictures").string()}}));
    }
  }
  // A relative path is refused as a settings folder.
  EXPECT_FALSE(GallerySaver("relative/Pictures").canOpenSettings());
}

}  // namespace
