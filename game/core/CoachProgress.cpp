/*
 * Builds the store keys that mark tips as shown, and forgets them by deleting the keys that share
 * one prefix.
 */
#include "game/core/CoachProgress.h"

#include <vector>

#include "engine/platform/KeyValueStore.h"

namespace game::coach {
namespace {
constexpr const char* kPrefix = "CoachDone.";
}

std::string doneKey(const std::string& step) { return kPrefix + step; }

void forgetAll(engine::KeyValueStore& store) {
  // Keys are collected first, so that no deletion happens during the walk over the store's values.
  std::vector<std::string> done;
  for (const auto& [key, value] : store.values())
    if (key.starts_with(kPrefix)) done.push_back(key);
  for (const std::string& key : done) store.deleteKey(key);
}

}  // namespace game::coach
