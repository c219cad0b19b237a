#pragma once
// Runs the sugarspin binary as a player or CI would, and reads what it leaves behind.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace play {

struct RunResult {
  int status = -1;     // exit status
  std::string output;  // stdout and stderr together
};

// Runs a program (argv[0] is its path) in `cwd` with exactly the environment `env`, stdout and
// stderr together into the result.
RunResult runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const std::filesystem::path& cwd = {});

// Starts a program as runProgram does without waiting for it, stdout and stderr together into
// the file `output`: its process id, or -1 when it could not be started.
pid_t startProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::filesystem::path& output, const std::filesystem::path& cwd = {});

// A virtual X server (Xvfb) on a free display, its output into the file `output`; its process
// id is -1 and the display empty when it did not start. End it with stop().
struct VirtualDisplay {
  pid_t pid = -1;
  std::string display;  // ":N"
  void stop();
};
VirtualDisplay startVirtualDisplay(const std::filesystem::path& output);

// This process's environment ("NAME=value" entries) without the variables `drop` names.
std::vector<std::string> environmentWithout(const std::function<bool(const std::string& name)>& drop = nullptr);

// Runs sugarspin with these arguments (and extra environment entries "NAME=value"), headless
// folders pointed at a scratch home so no test touches the real user's files.
RunResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

// A fresh empty folder under the system's temp folder.
std::filesystem::path scratchDir(const std::string& name);

// The events of an events.jsonl file.
std::vector<nlohmann::json> readEvents(const std::filesystem::path& file);

// Width and height of a PNG file, or {0, 0}.
std::pair<int, int> pngSize(const std::filesystem::path& file);

void writeFile(const std::filesystem::path& file, const std::string& text);

}  // namespace play
