/*
 * Holds one quit request for the whole program: after quit(2) and quit(0), exitStatus() stays 2
 * until reset().
 */
#include "engine/core/Application.h"

namespace engine::Application {
namespace {
bool gQuit = false;
int gStatus = 0;
}  // namespace

void quit(int status) {
  if (gQuit) return;  // the first reason wins
  gQuit = true;
  gStatus = status;
}
bool quitRequested() { return gQuit; }
int exitStatus() { return gStatus; }
void reset() {
  gQuit = false;
  gStatus = 0;
}

}  // namespace engine::Application
