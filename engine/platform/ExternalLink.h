#pragma once
// Opens web links and folders in the user's own programs (browser, file manager) via xdg-open.
//
// Only http:// and https:// links are opened, and nothing ever goes through a shell: the
// program is started with an argument vector, so no character of a link can become a command.
// The launcher is one process-wide hook so that tests and headless runs can see what would be
// started instead of starting it.
//
//   engine::openExternalLink("https://example.com/");   // false when refused or not started
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Starts argv[0] (looked up in PATH) with the whole vector as its arguments; true when started.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

// True for a link the game may open: scheme http or https (any case), "://" and a host, no
// spaces, no control characters, at most 4096 bytes.
bool isOpenableUrl(std::string_view url);

// Opens `url` with {"xdg-open", url}; false when refused (logged) or when the launch fails.
bool openExternalLink(const std::string& url);

// Shows `folder` in the file manager with {"xdg-open", folder}; the folder must be an absolute
// path to an existing directory without control characters. False when refused or not started.
bool openFolder(const std::filesystem::path& folder);

// Replaces the launcher used by the two calls above; returns the one it replaces. Restore it
// when done (tests), or keep one that records (headless runs).
Launcher setLauncher(Launcher launcher);

// The default launcher: posix_spawnp without a shell, child reaped on a helper thread, so the
// frame never waits for the program. False when the program cannot be started.
bool spawnDetached(const std::vector<std::string>& argv);

}  // namespace engine
