#pragma once
// Asking the running program to end, from anywhere (a quit button, closing the window).
namespace engine::Application {

// Ends the program after the present frame with this exit status.
void quit(int status = 0);
bool quitRequested();
int exitStatus();
// Forgets a quit request (tests, and the start of a run).
void reset();

}  // namespace engine::Application
