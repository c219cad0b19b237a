#pragma once
// The browser's side of the engine's platform services. A page's files live in memory and go
// with the tab, and a page starts no programs, so:
//   - the settings file is read back from the browser's local storage at start and written to it
//     on every save (synchronously: a tab closed right after a change keeps it);
//   - a photo saved to the gallery is handed to the player as a download;
//   - an external link opens in a new tab; a shared file goes to the browser's share sheet when
//     it takes files, else it is downloaded.
#include <filesystem>
#include <string>

namespace engine::web {

struct BrowserPaths {
  std::filesystem::path settingsFile;  // mirrored into local storage
  std::filesystem::path picturesRoot;  // photos saved below it are downloaded
};

// Restores the settings file (call before the settings store is opened) and installs the
// launcher and the saved-file observer.
void installBrowserPlatform(const BrowserPaths& paths);

// The local storage key that holds the settings file's text.
inline constexpr const char* kSettingsStorageKey = "sugarspin/prefs.json";

}  // namespace engine::web
