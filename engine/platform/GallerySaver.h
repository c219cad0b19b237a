#pragma once
// Saves photos to the user's picture gallery: the XDG pictures folder, one sub-folder per album,
// PNG files.
//
//   <pictures>/<album>/<file name>        e.g. ~/Pictures/MyAlbum/Shot_20240307-090502.png
//
// The desktop asks no permission, so the answer is Granted when the file was written and Denied
// when it could not be (the album folder cannot be made, the disk is full, the image is empty, or
// a name is not a plain file name). ShouldAsk exists for platforms that prompt; it is never given
// here.
//
// A photo is never lost: a name that is already taken (two saves within the same second) gets the
// first free suffix before its extension, "Shot-2.png", "Shot-3.png", …, and nothing is ever
// replaced. The file appears whole or not at all: it is written to a hidden temporary file in the
// album folder and then moved to a name that is still free in one step (rename without replace;
// a hard link where the file system has no such rename).
//
// Where the player can fix a Denied save: the album's parent folder, which the desktop's file
// manager can show (`openSettings`, through ExternalLink's launcher).
//
//   engine::GallerySaver gallery(engine::UserDirs::fromEnvironment().roots().pictures);
//   auto saved = gallery.save(photo, "MyAlbum", "Shot_20240307-090502.png");
//   if (saved.permission != engine::GallerySaver::Permission::Granted && gallery.canOpenSettings())
//     gallery.openSettings();
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/Image.h"

namespace engine {

class GallerySaver {
 public:
  enum class Permission { Denied, Granted, ShouldAsk };

  struct Result {
    Permission permission = Permission::Denied;
    std::filesystem::path path;  // where the photo went when Granted; empty otherwise
  };

  // The most suffixes tried for one name before the save gives up (Denied).
  static constexpr int kMaxSuffix = 9999;

  // Albums go below `picturesRoot` (UserDirs' pictures folder, without an app folder).
  explicit GallerySaver(std::filesystem::path picturesRoot) : root_(std::move(picturesRoot)) {}

  // Writes `image` as PNG to <pictures>/<album>/<fileName>, or under the first free suffixed
  // name; creates the folders on the way. `album` and `fileName` must be plain names (no '/',
  // not "." or "..", no control characters, at most 255 bytes). Failures are logged.
  Result save(const Image& image, const std::string& album, const std::string& fileName) const;

  // The folder the player can grant access in: the albums' parent (the pictures folder).
  const std::filesystem::path& settingsFolder() const { return root_; }
  // True when that folder is an existing folder named by an absolute path, so the desktop's file
  // manager can show it.
  bool canOpenSettings() const;
  // Shows that folder through openFolder (ExternalLink.h); false when it is not started.
  bool openSettings() const;

  // True for a plain file or folder name, as `save` requires.
  static bool isPlainName(std::string_view name);
  // "Shot.png" with suffix n ≥ 2 is "Shot-n.png"; n 1 is the name itself.
  static std::string suffixedName(const std::string& fileName, int n);

 private:
  std::filesystem::path root_;
};

}  // namespace engine
