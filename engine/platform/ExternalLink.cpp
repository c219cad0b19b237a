/*
 * Checks a link or folder, then hands "xdg-open" and the target to the process-wide launcher.
 * openExternalLink and openFolder refuse bad input with a log line before anything is started. The
 * launcher is spawnDetached unless setLauncher has put another in its place, and a replacement
 * sees only targets that passed the checks.
 */
#include "engine/platform/ExternalLink.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// Built at the first call, so setLauncher works even before main, from another file's static
// initialiser.
Launcher& currentLauncher() {
  static Launcher launcher = spawnDetached;
  return launcher;
}

// unsigned char keeps bytes of 0x80 and up, as in UTF-8 names, from reading as negative and so as
// control characters.
bool hasControlOrSpace(std::string_view text, bool allowSpace) {
  for (const unsigned char c : text) {
    if (c < 0x20 || c == 0x7f || (c == ' ' && !allowSpace)) return true;
  }
  return false;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != prefix[i]) return false;
  }
  return true;
}

bool launch(const std::vector<std::string>& argv) {
  const Launcher& launcher = currentLauncher();
  // An empty std::function would throw when called; here it counts as a failed launch.
  return launcher && launcher(argv);
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
  if (url.size() > 4096 || hasControlOrSpace(url, false)) return false;
  size_t rest = 0;
  if (startsWithNoCase(url, "http://")) {
    rest = 7;
  } else if (startsWithNoCase(url, "https://")) {
    rest = 8;
  } else {
    return false;
  }
  // A host must follow the scheme: "https:///path" and "https://?q" name nothing to visit.
  return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool openExternalLink(const std::string& url) {
  if (!isOpenableUrl(url)) {
    log::error("link", "refused to open a link that is not a plain http(s) address");
    return false;
  }
  if (!launch({"xdg-open", url})) {
    log::error("link", "could not start xdg-open for " + url);
    return false;
  }
  return true;
}

bool openFolder(const std::filesystem::path& folder) {
  const std::string text = folder.string();
  std::error_code ec;
  if (!folder.is_absolute() || hasControlOrSpace(text, true) ||
      !std::filesystem::is_directory(folder, ec)) {
    log::error("link", "refused to show '" + text + "': not an absolute path to a folder");
    return false;
  }
  if (!launch({"xdg-open", text})) {
    log::error("link", "could not start xdg-open for " + text);
    return false;
  }
  return true;
}

Launcher setLauncher(Launcher launcher) {
  Launcher previous = std::move(currentLauncher());
  currentLauncher() = std::move(launcher);
  return previous;
}

bool spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return false;
#ifdef __EMSCRIPTEN__
  // A page starts no programs; the web build sets a launcher of its own.
  log::error("spawn", "cannot start " + argv[0] + " in a browser");
  return false;
#else
  // The pointers borrow the strings in argv, which outlive the spawn call; the closing nullptr
  // marks the end of the list.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  // glibc's posix_spawnp reports a program that cannot be executed as an error here.
  const int err = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  // The error number comes as the return value, not through errno.
  if (err != 0) {
    log::error("spawn", "cannot start " + argv[0] + ": " + std::strerror(err));
    return false;
  }
  // Reaping on a thread avoids both zombies and a process-wide SIGCHLD handler.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
#endif
}

}  // namespace engine
