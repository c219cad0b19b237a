#include "RunSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

extern char** environ;

namespace play {

std::filesystem::path scratchDir(const std::string& name) {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() /
             ("sugarspin-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

RunResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  const auto home = scratchDir("home");
  const auto outFile = home / "output.txt";
  std::vector<std::string> envStrings = environmentWithout();
  envStrings.push_back("XDG_DATA_HOME=" + (home / "data").string());
  envStrings.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
  envStrings.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
  envStrings.push_back("SDL_AUDIODRIVER=dummy");
  // Runs that draw load the system's OpenGL driver, which keeps allocations for the life of the
  // process and is unloaded before the leak check can name it; in sanitizer builds those runs
  // leave leak checking to the in-process tests, which cover our own code.
  const bool draws = std::find(args.begin(), args.end(), "--record") != args.end();
  if (draws) {
    std::erase_if(envStrings, [](const std::string& e) { return e.rfind("ASAN_OPTIONS=", 0) == 0; });
    envStrings.push_back("ASAN_OPTIONS=detect_leaks=0");
  }
  for (auto& e : env) envStrings.push_back(e);

  std::vector<std::string> argStrings = {SUGAR_BINARY};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  RunResult r = runProgram(argStrings, envStrings);
  std::filesystem::remove_all(home);
  return r;
}

pid_t startProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                   const std::filesystem::path& output, const std::filesystem::path& cwd) {
  std::vector<std::string> argStrings = args, envStrings = env;
  std::vector<char*> argv, envp;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argStrings[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

VirtualDisplay startVirtualDisplay(const std::filesystem::path& output) {
  VirtualDisplay x;
  int fds[2];
  if (::pipe(fds) != 0) return x;
  // Xvfb picks a free display and writes its number to the pipe.
  x.pid = startProgram({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                        "-nolisten", "tcp"},
                       environmentWithout(), output);
  ::close(fds[1]);
  std::string number;
  char c = 0;
  while (x.pid > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  if (!number.empty()) x.display = ":" + number;
  return x;
}

void VirtualDisplay::stop() {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

RunResult runProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                     const std::filesystem::path& cwd) {
  const auto scratch = scratchDir("output");
  const auto outFile = scratch / "output.txt";
  RunResult r;
  const pid_t pid = startProgram(args, env, outFile, cwd);
  if (pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::ifstream in(outFile);
  std::stringstream ss;
  ss << in.rdbuf();
  r.output = ss.str();
  std::filesystem::remove_all(scratch);
  return r;
}

std::vector<std::string> environmentWithout(const std::function<bool(const std::string& name)>& drop) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (!drop || !drop(entry.substr(0, entry.find('=')))) env.push_back(entry);
  }
  return env;
}

std::vector<nlohmann::json> readEvents(const std::filesystem::path& file) {
  std::vector<nlohmann::json> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) events.push_back(nlohmann::json::parse(line));
  return events;
}

std::pair<int, int> pngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {0, 0};
  if (std::memcmp(header + 1, "PNG", 3) != 0) return {0, 0};
  auto be = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  return {be(16), be(20)};
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace play
