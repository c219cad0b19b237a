#include "app/ContentRoot.h"

#include <cstdlib>
#include <system_error>

namespace app {

std::filesystem::path installedContentRoot(const std::filesystem::path& executable) {
  if (executable.empty()) return {};
  std::error_code ec;
  const auto root = std::filesystem::weakly_canonical(
      executable.parent_path() / ".." / "share" / "sugarspin" / "content", ec);
  if (ec || !std::filesystem::is_directory(root / "scenes", ec)) return {};
  return root;
}

std::filesystem::path contentRoot() {
  if (const char* env = std::getenv("SUGARSPIN_CONTENT"); env && *env) return env;
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    if (auto installed = installedContentRoot(self); !installed.empty()) return installed;
  }
  return SUGAR_CONTENT_DIR;
}

}  // namespace app
