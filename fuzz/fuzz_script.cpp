// Fuzz target: the headless script reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::ScriptParse parsed = app::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
  // Every step the reader accepts keeps what it names.
  for (const app::ScriptStep& step : parsed.steps) (void)step.words.size();
  return 0;
}
