#pragma once
// Starts the app-services platform once per run: asks it to check its dependencies and keeps
// its default app when it answers Available; any other answer is logged with the status's name
// and the game runs on without it.
//
// The check runs on a worker thread. Its answer is taken on the main loop (the routine below
// polls the future each frame) rather than on the worker, so that the log line and the app
// field are written by the main thread like everything else.
#include <future>
#include <memory>

#include "game/core/Singleton.h"
#include "game/services/AppServices.h"

namespace game {

class AppServicesStartup : public Singleton<AppServicesStartup> {
 public:
  // --- run-time state ------------------------------------------------------------------------
  // The platform's default app; empty until the platform reports success.
  std::shared_ptr<const AppServices::App> app;

  // --- hooks ---------------------------------------------------------------------------------
  void start() override;

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<AppServicesStartup>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  std::future<AppServices::DependencyStatus> answer_;

  // --- operations ----------------------------------------------------------------------------
  engine::Routine awaitAnswer();
};

}  // namespace game
