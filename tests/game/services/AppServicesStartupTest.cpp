// Starting the app-services platform: the check runs on a worker thread; success keeps the
// default app, anything else is logged with the status's name.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "../GameWorld.h"
#include "engine/platform/LogCapture.h"
#include "game/services/AppServicesStartup.h"

namespace {

using game::AppServicesStartup;
using game::AppServices::DependencyStatus;
using gametest::GameWorld;

// A worker thread that has not answered in this long never will: far beyond any machine's load.
constexpr auto kWorkerPatience = std::chrono::minutes(1);

// Replaces the platform's check for one test: it notes the thread it ran on and answers only once
// the test lets it (`answerNow`), so the test knows the answer is not there yet.
class CheckStandIn {
 public:
  explicit CheckStandIn(DependencyStatus answer) {
    game::AppServices::setDependencyCheck([this, answer] {
      ranOnMainThread = std::this_thread::get_id() == mainThread;
      // Bounded, so that a main loop blocked on the answer fails the test instead of hanging it.
      go_.wait_for(kWorkerPatience);
      return answer;
    });
  }
  ~CheckStandIn() {
    answerNow();
    game::AppServices::setDependencyCheck(nullptr);
  }
  void answerNow() {
    if (!released_.exchange(true)) letGo_.set_value();
  }
  std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<bool> ranOnMainThread{true};

 private:
  std::promise<void> letGo_;
  std::shared_future<void> go_ = letGo_.get_future().share();
  std::atomic<bool> released_{false};
};

// Steps frames until `done` holds (the worker's answer is taken on a later frame). The answer
// comes from another thread, so this waits on the clock, not on a count of frames: a count is
// over in milliseconds, before a loaded machine has run the worker at all.
template <class Done>
bool stepUntil(GameWorld& g, Done done) {
  const auto giveUp = std::chrono::steady_clock::now() + kWorkerPatience;
  while (!done() && std::chrono::steady_clock::now() < giveUp) {
    g.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
  // Frames go on while the worker is still checking, and nothing is decided yet.
  g.step(5);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(startup->app);
  check.answerNow();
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
