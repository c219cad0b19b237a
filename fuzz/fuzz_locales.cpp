// Fuzz target: the language list and a language's texts (locales/locales.json, then after a NUL
// byte locales/en.json), read by the localisation service, which then selects every language and
// looks texts up.
#include <cstddef>
#include <cstdint>

#include "FuzzFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::log::setQuiet(true), true);
  (void)quiet;
  const auto [list, texts] = fuzzing::splitAtNul({reinterpret_cast<const char*>(data), size});
  fuzzing::writeScratch("content/locales/locales.json", list);
  fuzzing::writeScratch("content/locales/en.json", texts);
  engine::log::resetOnce();
  engine::KeyValueStore store;
  engine::Localization l10n;
  l10n.initialize(fuzzing::scratchFolder() / "content", store, "en_US.UTF-8");
  for (int i = 0; i < static_cast<int>(l10n.locales().size()) && i < 16; ++i) {
    l10n.select(i);
    (void)l10n.text("app.title");
  }
  l10n.select(-1);
  (void)l10n.text("");
  return 0;
}
