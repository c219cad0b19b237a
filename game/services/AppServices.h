#pragma once
// The app-services platform as far as the game needs it: a start-up check that everything the
// platform depends on is present (run on a worker thread, the way such platforms answer), and
// the default app object handed out once the check succeeds. Nothing in the game uses the
// platform beyond starting it; our own layer has no outside dependencies, so its check answers
// Available. Tests replace the check to see the failure path.
#include <functional>
#include <future>
#include <memory>
#include <string>

namespace game::AppServices {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

// The status's name as written above ("UnavailableMissing").
const char* statusName(DependencyStatus status);

// The platform's app object.
struct App {
  std::string name;
};

// The one default app; made on first use.
std::shared_ptr<const App> defaultApp();

// Checks, and where it can fixes, the platform's dependencies on a worker thread; the future
// holds the answer.
std::future<DependencyStatus> checkAndFixDependenciesAsync();

// Replaces the check the worker runs (tests); an empty function restores ours.
void setDependencyCheck(std::function<DependencyStatus()> check);

}  // namespace game::AppServices
