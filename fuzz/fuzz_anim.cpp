// Fuzz target: animation controller and skeleton files, from text through the checked form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/data/ContentError.h"
#include "engine/data/ContentLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::log::setQuiet(true);
    return true;
  }();
  (void)quiet;
  nlohmann::json doc;
  try {
    doc = engine::ContentLibrary::parseJsonText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const engine::ContentError&) {
    return 0;
  }
  try {
    engine::AnimatorController::fromJson(doc, "fuzz.json");
  } catch (const engine::ContentError&) {
  }
  try {
    engine::SkeletonData::fromJson(doc, "fuzz.json");
  } catch (const engine::ContentError&) {
  }
  return 0;
}
