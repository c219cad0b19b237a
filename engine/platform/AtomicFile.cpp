#include "engine/platform/AtomicFile.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/SavedFiles.h"

namespace engine {
namespace {

std::string describeErrno(const std::string& what, const std::filesystem::path& path, int err) {
  return what + " " + path.string() + ": " + std::strerror(err);
}

// write() may write less than asked (signals, pipes); loop until everything is out.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be opened (odd file systems) is not an
// error because the data is already safe in the renamed file.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::filesystem::path temporaryFor(const std::filesystem::path& path, pid_t pid) {
  std::filesystem::path temp = path;
  temp += "." + std::to_string(pid) + ".tmp";
  return temp;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* problem) {
  const auto fail = [problem](const std::string& why) {
    if (problem) {
      *problem = why;
    } else {
      log::error("file", why);
    }
    return false;
  };
  const std::filesystem::path folder = path.parent_path();
  std::error_code ec;
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot create folder " + folder.string() + ": " + ec.message());
  }
  // The pid keeps two running copies of the game from writing into the same temporary file; one
  // of an earlier process that had this pid is stale, and goes first.
  const std::filesystem::path temp = temporaryFor(path, ::getpid());
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return fail(describeErrno("cannot create", temp, errno));
  bool ok = writeAll(fd, bytes);
  int err = errno;
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    err = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return fail(describeErrno("cannot write", temp, err));
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int renameErr = errno;
    ::unlink(temp.c_str());
    return fail(describeErrno("cannot replace", path, renameErr));
  }
  syncFolder(folder);
  announceSavedFile(path, bytes);
  return true;
}

int removeStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = path.filename().string() + ".";
  std::error_code ec;
  std::filesystem::directory_iterator it(path.parent_path().empty() ? "." : path.parent_path(), ec);
  if (ec) return 0;
  int removed = 0;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
      continue;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    // ESRCH: no such process, so nobody is writing it; EPERM means someone else's live process.
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* problem,
                                         std::uintmax_t maxBytes) {
  const auto fail = [problem](std::string why) -> std::optional<std::string> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  // O_NONBLOCK: opening a FIFO for reading must not wait for a writer; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return fail("is not a regular file");
  const auto tooLarge = [&] { return fail("is larger than " + std::to_string(maxBytes >> 20) + " MiB"); };
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  std::string text;
  text.resize(static_cast<size_t>(info.st_size));
  size_t have = 0;
  // The file may grow while it is read; one byte beyond the cap is enough to tell.
  for (;;) {
    if (have == text.size()) {
      if (text.size() > maxBytes) return tooLarge();
      text.resize(std::min<std::uintmax_t>(maxBytes + 1, text.size() + 4096));
    }
    const ssize_t n = ::read(fd, text.data() + have, text.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::string("cannot be read: ") + std::strerror(errno));
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  if (have > maxBytes) return tooLarge();
  text.resize(have);
  return text;
}

}  // namespace engine
