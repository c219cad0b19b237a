#pragma once
// Where the game keeps its files in the user's home, after the XDG base-directory rules.
//
//   data      $XDG_DATA_HOME/sugarspin   (default ~/.local/share/sugarspin): settings
//   cache     $XDG_CACHE_HOME/sugarspin  (default ~/.cache/sugarspin): temporary photos
//   pictures  XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (default ~/Pictures): the
//             user's own picture folder, shared with other programs (no app folder appended)
//
// Tests and headless runs set the roots themselves (`UserDirs::under(tempDir)`) so that they
// never write into the real home. Folders are created on demand by the *Dir() accessors.
//
//   engine::UserDirs dirs = engine::UserDirs::fromEnvironment();
//   if (auto data = dirs.dataDir()) prefs = KeyValueStore(*data / "prefs.json");
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Reads one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

class UserDirs {
 public:
  // The three folders as used, already resolved (the app name is part of data and cache).
  struct Roots {
    std::filesystem::path data;
    std::filesystem::path cache;
    std::filesystem::path pictures;
  };

  // The name of the game's own folders under the data and cache homes.
  static constexpr const char* kAppName = "sugarspin";

  // Uses the given folders as they are.
  explicit UserDirs(Roots roots) : roots_(std::move(roots)) {}
  // The process environment (HOME falls back to the password database when unset).
  static UserDirs fromEnvironment();
  // The XDG rules applied to `env`: empty or relative values are ignored, as the rules ask.
  static UserDirs fromEnvironment(const EnvironmentLookup& env);
  // Everything below one folder: <root>/data, <root>/cache, <root>/pictures (tests, headless runs).
  static UserDirs under(const std::filesystem::path& root);

  // The resolved folders, without touching the disk.
  const Roots& roots() const { return roots_; }

  // The folder, created if missing; nullopt (error logged once) when it cannot be created.
  std::optional<std::filesystem::path> dataDir() const { return ensureFolder(roots_.data); }
  std::optional<std::filesystem::path> cacheDir() const { return ensureFolder(roots_.cache); }
  std::optional<std::filesystem::path> picturesDir() const { return ensureFolder(roots_.pictures); }

  // Creates `folder` and its parents if missing; nullopt (error logged once per folder) when it cannot.
  static std::optional<std::filesystem::path> ensureFolder(const std::filesystem::path& folder);

  // The value of `key` (e.g. "XDG_PICTURES_DIR") in the text of a user-dirs.dirs file, with
  // "$HOME" expanded; nullopt when missing or not of the form "$HOME/..." or "/...".
  static std::optional<std::filesystem::path> parseUserDirsFile(const std::string& text,
                                                                const std::string& key,
                                                                const std::filesystem::path& home);

 private:
  Roots roots_;
};

}  // namespace engine
