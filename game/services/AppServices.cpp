/*
 * Runs a replaceable dependency check and returns its answer as a future. The check is held in a
 * global guarded by a mutex; each request copies it under the lock and runs the copy after
 * releasing it, so a slow check does not block setDependencyCheck and a replacement affects later
 * requests only.
 */
#include "game/services/AppServices.h"

#include <mutex>

namespace game::AppServices {
namespace {
std::mutex gCheckMutex;
std::function<DependencyStatus()> gCheck;

DependencyStatus ourCheck() { return DependencyStatus::Available; }
}  // namespace

const char* statusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // The switch has no default label, so a compiler can warn about a forgotten enumerator; this
  // line serves values outside the enum.
  return "UnavailableOther";
}

std::shared_ptr<const App> defaultApp() {
  // A local static is initialised once even when threads race here, and every caller shares that
  // one object.
  static const auto app = std::make_shared<const App>(App{"[DEFAULT]"});
  return app;
}

std::future<DependencyStatus> checkAndFixDependenciesAsync() {
  std::function<DependencyStatus()> check;
  {
    std::lock_guard lock(gCheckMutex);
    check = gCheck ? gCheck : ourCheck;
  }
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A page has no worker threads: the answer is there at once.
  std::promise<DependencyStatus> answer;
  answer.set_value(check());
  return answer.get_future();
#else
  // The explicit async policy matters: a deferred check would not run until get(), and a caller
  // polling with a zero wait would never see it ready.
  return std::async(std::launch::async, std::move(check));
#endif
}

void setDependencyCheck(std::function<DependencyStatus()> check) {
  std::lock_guard lock(gCheckMutex);
  gCheck = std::move(check);
}

}  // namespace game::AppServices
