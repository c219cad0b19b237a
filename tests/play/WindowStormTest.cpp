// A real window under a virtual X server, stormed for half a minute (resized at random, hidden
// and shown, its focus taken away) while the built-in player plays two days: the days end, and
// memory and the sprite disk cache stay flat after the storm. The bounded run of
// tools/window_storm.sh, which tools/soak.sh runs long.
#include <gtest/gtest.h>

#include "RunSupport.h"
#include "support/Sanitized.h"

namespace {

TEST(WindowStorm, TheDaysEndAndMemoryAndTheDiskCacheStayFlatAfterTheStorm) {
  if (!std::filesystem::exists("/usr/bin/Xvfb") || !std::filesystem::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "needs Xvfb and xdotool";
  // A sanitised window draws a day in minutes; the release build's run is the measure.
  if (testsupport::kSanitized) GTEST_SKIP() << "measured in the release build";
  std::vector<std::string> env = play::environmentWithout([](const std::string& name) {
    return name == "SUGARSPIN" || name == "DISPLAY" || name == "GROWTH";
  });
  env.push_back(std::string("SUGARSPIN=") + SUGAR_BINARY);
  // The second day is at the next stand, with pictures of its own: a little more memory is its.
  env.push_back("GROWTH=10");
  const play::RunResult r =
      play::runProgram({"/bin/bash", std::string(SUGAR_SOURCE_DIR) + "/tools/window_storm.sh", "2", "30"}, env);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("exit 0, 2 of 2 days"), std::string::npos) << r.output;
}

}  // namespace
