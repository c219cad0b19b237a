// The wobble of world objects: random pauses counted at the fixed steps, bursts of tilts held for
// a while each, and what enabling and disabling do to both.
#include <gtest/gtest.h>

#include <cmath>

#include "../../GameWorld.h"
#include "engine/platform/Random.h"
#include "game/core/PlayerOptions.h"
#include "game/services/ShakeObject.h"
#include "game/services/ShakeUI.h"

namespace {

using game::ShakeObject;

// A world with one sign that carries a ShakeObject (set up by `configure` before it wakes).
class ShakeWorld : public gametest::GameWorld {
 public:
  explicit ShakeWorld(uint32_t seed, const std::function<void(ShakeObject&)>& configure = nullptr) {
    engine::Random::global().seed(seed);
    engine::GameObject* o = world.createObject("Sign");
    o->setActive(false);
    shake = o->addComponent<ShakeObject>();
    if (configure) configure(*shake);
    o->setActive(true);
    sign = o;
  }

  // Runs `seconds` and returns the times at which the sign's rotation changed.
  std::vector<double> tiltTimes(double seconds) {
    std::vector<double> times;
    float last = sign->transform.rotation();
    const double end = world.clock().time() + seconds;
    while (world.clock().time() < end) {
      step();
      const float now = sign->transform.rotation();
      if (now != last) times.push_back(world.clock().time());
      last = now;
    }
    return times;
  }

  engine::GameObject* sign = nullptr;
  ShakeObject* shake = nullptr;
};

constexpr double kFrame = gametest::kFrame;
constexpr double kStep = 1.0 / 50;  // the fixed step

TEST(ShakeObjectTiming, WithTheDefaultsBurstsOfFiveOneSecondTiltsComeThreeToFiveSecondsApart) {
  for (uint32_t seed : {1u, 7u, 2024u}) {
    SCOPED_TRACE(seed);
    ShakeWorld w(seed);
    const std::vector<double> tilts = w.tiltTimes(60);
    ASSERT_GE(tilts.size(), 20u);
    // The first pause, counted from enabling.
    EXPECT_GE(tilts[0], 3.0);
    EXPECT_LE(tilts[0], 5.0 + 2 * kStep + kFrame);
    size_t i = 0;
    for (; i + 5 <= tilts.size(); i += 5) {
      for (size_t k = 1; k < 5; ++k) EXPECT_NEAR(tilts[i + k] - tilts[i + k - 1], 1.0, 1e-6) << "tilt " << i + k;
      if (i + 5 < tilts.size()) {
        // The next pause is counted from the end of the burst: one second after its last tilt.
        const double pause = tilts[i + 5] - (tilts[i + 4] + 1.0);
        EXPECT_GE(pause, 3.0 - 1e-6) << "burst " << i / 5;
        EXPECT_LE(pause, 5.0 + 2 * kStep + 2 * kFrame) << "burst " << i / 5;
      }
    }
    // Each tilt turns the sign about the screen's axis by at most 2 × atan(0.03).
    const float limit = 2.0f * std::atan(0.03f) * 180.0f / 3.14159265f;
    EXPECT_LE(std::fabs(w.sign->transform.rotation()), limit + 1e-4f);
    EXPECT_NEAR(std::fabs(w.shake->rotation.zDegrees()), std::fabs(w.sign->transform.rotation()), 1e-4);
    EXPECT_EQ(w.shake->rotation.x, 0);
    EXPECT_EQ(w.shake->rotation.y, 0);
    EXPECT_EQ(w.shake->rotation.w, 1);
  }
}

TEST(ShakeObjectTiming, ABurstOfNoTiltsEndsAfterOneFrame) {
  ShakeWorld w(3, [](ShakeObject& s) {
    s.frequencyLoopCount = 0;
    s.minCycleTime = s.maxCycleTime = 0.5f;
  });
  while (!w.shake->playingCoroutine) w.step();
  // Started in this frame's fixed step; it waits out this frame and ends in the next.
  EXPECT_FALSE(w.shake->isCoroutineRunning);
  EXPECT_TRUE(w.world.scheduler().isRunning(w.shake->playingCoroutine));
  w.step();
  EXPECT_FALSE(w.world.scheduler().isRunning(w.shake->playingCoroutine));
  EXPECT_TRUE(w.tiltTimes(10).empty());
  EXPECT_EQ(w.sign->transform.rotation(), 0.0f);
}

TEST(ShakeObjectLifecycle, DisablingMidBurstStopsItAndEnablingShakesAgain) {
  ShakeWorld w(5);
  while (!w.shake->isCoroutineRunning) w.step();
  w.shake->setEnabled(false);
  EXPECT_FALSE(w.shake->isCoroutineRunning);
  EXPECT_FALSE(w.shake->isEnable);
  EXPECT_FALSE(w.world.scheduler().isRunning(w.shake->playingCoroutine));
  EXPECT_TRUE(w.tiltTimes(20).empty());

  w.shake->setEnabled(true);
  EXPECT_TRUE(w.shake->isEnable);
  EXPECT_GE(w.shake->currentCycleTime, 3.0f);
  EXPECT_LE(w.shake->currentCycleTime, 5.0f);
  const double enabledAt = w.world.clock().time();
  const std::vector<double> tilts = w.tiltTimes(12);
  ASSERT_GE(tilts.size(), 5u);
  EXPECT_GE(tilts[0] - enabledAt, 3.0);
}

TEST(ShakeObjectRandom, RangesIncludeBothEnds) {
  // Equal ends give exactly that value; the draws stay inside the range.
  EXPECT_EQ(ShakeObject::randomRange(engine::Random::global(), 1.0f, 1.0f), 1.0f);
  engine::Random::global().seed(11);
  for (int i = 0; i < 1000; ++i) {
    const float v = ShakeObject::randomRange(engine::Random::global(), 3.0f, 5.0f);
    ASSERT_GE(v, 3.0f);
    ASSERT_LE(v, 5.0f);
  }
}

TEST(ShakeUIStill, CarriesTheSettingsButNeverTiltsByItself) {
  gametest::GameWorld w;
  engine::GameObject* o = w.world.createObject("Badge");
  auto* rect = o->addComponent<engine::UIRect>();
  auto* shake = o->addComponent<game::ShakeUI>();
  EXPECT_EQ(shake->minCycleTime, 3.0f);
  EXPECT_EQ(shake->maxCycleTime, 5.0f);
  EXPECT_EQ(shake->frequencyLoopCount, 5);
  EXPECT_EQ(shake->thisRectTransform.get(), rect);
  EXPECT_TRUE(shake->isEnable);
  w.run(30);
  EXPECT_EQ(o->transform.rotation(), 0.0f);
  // Its tilt is ShakeObject's, on the element's rectangle.
  shake->tilt();
  EXPECT_NE(o->transform.rotation(), 0.0f);
  EXPECT_LE(std::fabs(shake->rotation.z), 0.03f);
}

TEST(ShakeObjectComfort, WithReducedMotionNothingTiltsYetTheSameDrawsAreMade) {
  // Ten seconds hold at least one burst; the random source must end where it ends with motion,
  // or the setting would change which orders a seed gives.
  ShakeWorld moving(11);
  EXPECT_FALSE(moving.tiltTimes(10).empty());
  const uint32_t after = engine::Random::global().next();

  ShakeWorld still(11);
  still.prefs.setInt(game::options::kReduceMotion, 1);
  EXPECT_TRUE(still.tiltTimes(10).empty());
  EXPECT_EQ(still.sign->transform.rotation(), 0.0f);
  EXPECT_EQ(engine::Random::global().next(), after);
}

}  // namespace
