// Shared test entry: keeps the engine's log quiet so test output shows only test results.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::log::setQuiet(true);
  return RUN_ALL_TESTS();
}
