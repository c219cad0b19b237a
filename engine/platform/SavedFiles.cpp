#include "engine/platform/SavedFiles.h"

namespace engine {
namespace {
SavedFileObserver& currentObserver() {
  static SavedFileObserver observer;
  return observer;
}
}  // namespace

SavedFileObserver setSavedFileObserver(SavedFileObserver observer) {
  SavedFileObserver previous = std::move(currentObserver());
  currentObserver() = std::move(observer);
  return previous;
}

void announceSavedFile(const std::filesystem::path& file, std::string_view bytes) {
  if (const SavedFileObserver& observer = currentObserver()) observer(file, bytes);
}

}  // namespace engine
