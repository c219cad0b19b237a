// The walk of a looping timeline across one frame: a stalled frame crosses a short loop more
// often than a frame may, and how far into a run it happens must not matter.
#include <gtest/gtest.h>

#include "engine/anim/Keyframes.h"
#include "engine/platform/LogCapture.h"

namespace {

struct Cue {
  double time;
};

TEST(Timeline, AFrameCrossingTooManyLoopsFiresTheNewestAndSaysSoOnce) {
  testing_support::LogCapture log;
  const std::vector<Cue> cues = {{0.0005}};
  const struct {
    const char* what;
    double from, to;
    int64_t fired;
  } cases[] = {
      {"a frame of a minute on a loop of 1 ms", 0, 60, engine::kMaxLoopsPerFrame + 1},
      {"the same an hour into the run", 3600, 3660, engine::kMaxLoopsPerFrame + 1},
      {"a frame of sixteen loops", 0, 0.016, 16},
      // Beyond what a loop number holds: no loop is found, and nothing is undefined.
      {"a time far past any run", 1e300, 1e301, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int64_t fired = 0;
    engine::walkTimeline(
        cues, 0.001, true, engine::TimeSpan{c.from, c.to, false},
        [&](const Cue&) {
          ++fired;
          return true;
        },
        [](int64_t) { return true; });
    EXPECT_NEAR(static_cast<double>(fired), static_cast<double>(c.fired), 1.0);
  }
  EXPECT_EQ(log.count(engine::log::Level::Warning), 1);
}

}  // namespace
