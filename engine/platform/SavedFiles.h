#pragma once
// Hears of every file the game saves whole (the settings, a photo), for a platform that keeps a
// copy elsewhere: the browser, whose files vanish with the page, mirrors the settings into its
// own storage and hands photos out as downloads. Nothing listens on the desktop.
//
//   engine::setSavedFileObserver([](const std::filesystem::path& file, std::string_view bytes) { … });
#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

using SavedFileObserver = std::function<void(const std::filesystem::path& file, std::string_view bytes)>;

// Replaces the observer (empty: none); returns the one it replaces.
SavedFileObserver setSavedFileObserver(SavedFileObserver observer);
// Called by the savers once `file` holds `bytes` under its final name.
void announceSavedFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
