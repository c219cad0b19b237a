#include "engine/platform/Share.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/ExternalLink.h"

namespace engine {
namespace {

bool hasControl(const std::string& text) {
  for (const unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

// ExternalLink keeps the one process-wide launcher (tests and headless runs swap it); it is read
// by swapping it out and straight back in, so a share goes wherever links and folders go.
bool launch(const std::vector<std::string>& argv) {
  Launcher current = setLauncher(nullptr);
  setLauncher(current);
  return current && current(argv);
}

}  // namespace

ShareResult shareFile(const ShareRequest& request) {
  ShareResult result;
  result.file = request.file;
  const std::string path = request.file.string();
  std::error_code ec;
  if (!request.file.is_absolute() || path.size() > 4096 || hasControl(path) ||
      !std::filesystem::is_regular_file(request.file, ec)) {
    log::error("share", "refused to share '" + path + "': not an absolute path to a file");
    return result;
  }
  result.handed = launch({"xdg-open", path});
  if (!result.handed) log::info("share", "no program to share with; the photo is at " + path);
  return result;
}

}  // namespace engine
