/*
 * Launches the check in start and leaves a routine to collect the answer, so start itself does not
 * wait for it.
 */
#include "game/services/AppServicesStartup.h"

#include <chrono>
#include <string>

#include "engine/core/Log.h"

namespace game {

void AppServicesStartup::start() {
  // Set before the routine starts, because the routine polls this member; a local std::async
  // future would block in its destructor until the check finished.
  answer_ = AppServices::checkAndFixDependenciesAsync();
  startRoutine(awaitAnswer());
}

engine::Routine AppServicesStartup::awaitAnswer() {
  co_await engine::WaitUntil{[this] { return answer_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
  // get() leaves the future without a state, so it can be taken only once per check.
  const AppServices::DependencyStatus status = answer_.get();
  if (status == AppServices::DependencyStatus::Available)
    app = AppServices::defaultApp();
  else
    engine::log::error("appservices", std::string("Could not resolve all app-services dependencies: ") +
                                          AppServices::statusName(status));
}

void AppServicesStartup::describe(engine::ClassBuilder<AppServicesStartup>&) {}

}  // namespace game
