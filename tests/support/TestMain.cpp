// Shared test entry: keeps the engine's log quiet so test output shows only test results.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps a little of its parsed configuration and caches for good (a known leak of the
// library, not of ours); every binary that draws texts, the in-process game sessions too, meets it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::log::setQuiet(true);
  return RUN_ALL_TESTS();
}
