#pragma once
// Where the game's content lives.
#include <filesystem>

namespace app {

// The content folder, first of: the SUGARSPIN_CONTENT environment variable; the installed copy
// beside the executable (<prefix>/share/sugarspin/content for <prefix>/bin/sugarspin, found through
// /proc/self/exe); the source tree's content the build was made from.
std::filesystem::path contentRoot();

// The installed content folder for an executable at `executable`, if it is there.
std::filesystem::path installedContentRoot(const std::filesystem::path& executable);

}  // namespace app
