#include "engine/platform/UserDirs.h"

#include <cstdlib>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> processEnv(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value) return std::string(value);
  if (name == "HOME") {
    // A service started without HOME still has a home in the password database.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return std::string(pw->pw_dir);
  }
  return std::nullopt;
}

// An XDG variable that is set, non-empty and absolute; the rules say to ignore any other value.
std::optional<fs::path> absoluteVar(const EnvironmentLookup& env, const std::string& name) {
  std::optional<std::string> value = env(name);
  if (!value || value->empty() || (*value)[0] != '/') return std::nullopt;
  return fs::path(*value);
}

// The quoted value of a user-dirs.dirs line, with shell-style backslash escapes undone.
std::optional<std::string> unquote(const std::string& text) {
  if (text.size() < 2 || text.front() != '"') return std::nullopt;
  std::string out;
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') return out;
    if (c == '\\' && i + 1 < text.size()) {
      out += text[++i];
    } else {
      out += c;
    }
  }
  return std::nullopt;  // no closing quote
}

}  // namespace

UserDirs UserDirs::fromEnvironment() { return fromEnvironment(processEnv); }

UserDirs UserDirs::fromEnvironment(const EnvironmentLookup& env) {
  const std::optional<std::string> homeVar = env("HOME");
  // Without any home, a folder under the temporary directory still lets the game run.
  const fs::path home = homeVar && !homeVar->empty() ? fs::path(*homeVar)
                                                     : fs::temp_directory_path() / kAppName;
  Roots roots;
  roots.data = absoluteVar(env, "XDG_DATA_HOME").value_or(home / ".local" / "share") / kAppName;
  roots.cache = absoluteVar(env, "XDG_CACHE_HOME").value_or(home / ".cache") / kAppName;
  const fs::path config = absoluteVar(env, "XDG_CONFIG_HOME").value_or(home / ".config");
  std::optional<fs::path> pictures;
  if (std::optional<std::string> text = readWholeFile(config / "user-dirs.dirs")) {
    pictures = parseUserDirsFile(*text, "XDG_PICTURES_DIR", home);
  }
  roots.pictures = pictures.value_or(home / "Pictures");
  return UserDirs(std::move(roots));
}

UserDirs UserDirs::under(const fs::path& root) {
  return UserDirs(Roots{root / "data", root / "cache", root / "pictures"});
}

std::optional<fs::path> UserDirs::parseUserDirsFile(const std::string& text, const std::string& key,
                                                    const fs::path& home) {
  std::istringstream lines(text);
  std::string line;
  std::optional<fs::path> found;
  while (std::getline(lines, line)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const size_t eq = line.find('=', start);
    if (eq == std::string::npos || line.compare(start, eq - start, key) != 0) continue;
    std::optional<std::string> value = unquote(line.substr(eq + 1));
    if (!value) continue;
    // The file allows exactly two forms: "$HOME/..." and an absolute path.
    if (value->rfind("$HOME", 0) == 0 && (value->size() == 5 || (*value)[5] == '/')) {
      const std::string rest = value->substr(5);
      found = rest.size() <= 1 ? home : home / rest.substr(1);
    } else if (!value->empty() && (*value)[0] == '/') {
      found = fs::path(*value);
    }
    // Later lines win, as when the shell sources the file.
  }
  return found;
}

std::optional<fs::path> UserDirs::ensureFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return folder;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    log::errorOnce("folder:" + folder.string(), "dirs",
                   "cannot create folder " + folder.string() + (ec ? ": " + ec.message() : ""));
    return std::nullopt;
  }
  return folder;
}

}  // namespace engine
