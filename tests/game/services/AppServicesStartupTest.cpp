// Starting the app-services platform: the check runs on a worker thread; success keeps the
// default app, anything else is logged with the status's name.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../GameWorld.h"
#include "engine/platform/LogCapture.h"
#include "game/services/AppServicesStartup.h"

namespace {

using game::AppServicesStartup;
using game::AppServices::DependencyStatus;
using gametest::GameWorld;

// Replaces the platform's check for one test, and notes the thread it ran on.
class CheckStandIn {
 public:
  explicit CheckStandIn(DependencyStatus answer) {
    game::AppServices::setDependencyCheck([this, answer] {
      ranOnMainThread = std::this_thread::get_id() == mainThread;
      return answer;
    });
  }
  ~CheckStandIn() { game::AppServices::setDependencyCheck(nullptr); }
  std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<bool> ranOnMainThread{true};
};

// Steps frames until `done` holds (the worker's answer is taken on a later frame).
template <class Done>
bool stepUntil(GameWorld& g, Done done) {
  for (int i = 0; i < 10000 && !done(); ++i) {
    g.step();
    std::this_thread::yield();
  }
  return done();
}

TEST(AppServicesStartup, AnAvailableAnswerKeepsTheDefaultApp) {
  GameWorld g;
  testing_support::LogCapture log;
  AppServicesStartup* startup = AppServicesStartup::Instance();
  EXPECT_FALSE(startup->app);
  ASSERT_TRUE(stepUntil(g, [&] { return startup->app != nullptr; }));
  EXPECT_EQ(startup->app, game::AppServices::defaultApp());
  EXPECT_EQ(log.count(engine::log::Level::Error), 0);
  EXPECT_TRUE(startup->gameObject().persistent());
}

TEST(AppServicesStartup, AnyOtherAnswerIsLoggedWithItsNameAndTheGameRunsOn) {
  CheckStandIn check(DependencyStatus::UnavailableMissing);
  GameWorld g;
  testing_support::LogCapture log;
  AppServicesStartup* startup = AppServicesStartup::Instance();
  ASSERT_TRUE(stepUntil(g, [&] { return !log.lines().empty(); }));
  EXPECT_FALSE(check.ranOnMainThread);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::log::Level::Error);
  EXPECT_EQ(log.lines()[0].text, "Could not resolve all app-services dependencies: UnavailableMissing");
  g.step(3);
  EXPECT_FALSE(startup->app);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
