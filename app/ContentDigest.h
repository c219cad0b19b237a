#pragma once
// A digest of a content folder: every file's path below it and its bytes, in path order. Two
// runs that read the same content have the same digest ("fnv1a64:" and 16 hex digits).
#include <filesystem>
#include <string>

namespace app {

std::string contentDigest(const std::filesystem::path& root);

}  // namespace app
