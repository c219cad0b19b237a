#include "engine/platform/GallerySaver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/ExternalLink.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/SavedFiles.h"
#include "engine/platform/UserDirs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// write() may write less than asked; loop until everything is out.
bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The bytes in a fresh hidden file of `folder`, flushed to the disk; its path, or empty (logged).
fs::path writeTemporary(const fs::path& folder, const std::vector<uint8_t>& bytes) {
  std::string pattern = (folder / ".photo-XXXXXX").string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    log::error("gallery", "cannot create a file in " + folder.string() + ": " + std::strerror(errno));
    return {};
  }
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  const int err = errno;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    log::error("gallery", "cannot write " + pattern + ": " + std::strerror(err));
    ::unlink(pattern.c_str());
    return {};
  }
  ::chmod(pattern.c_str(), 0644);  // mkstemp makes it private to the user
  return pattern;
}

enum class Move { Done, Taken, Failed };

// Gives the temporary file the name `target` only if no entry has that name; never replaces.
Move moveIfFree(const fs::path& temp, const fs::path& target) {
#ifdef __EMSCRIPTEN__
  // The browser's file system has neither the no-replace rename nor hard links, and the page is
  // its only user: nothing can take the name between the look and the rename.
  std::error_code ec;
  if (fs::exists(target, ec) || ec) return ec ? Move::Failed : Move::Taken;
  return ::rename(temp.c_str(), target.c_str()) == 0 ? Move::Done : Move::Failed;
#else
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return Move::Done;
  if (errno == EEXIST) return Move::Taken;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return Move::Failed;
  // A file system without the no-replace rename: a hard link fails the same way on a taken name.
  if (::link(temp.c_str(), target.c_str()) == 0) {
    ::unlink(temp.c_str());
    return Move::Done;
  }
  return errno == EEXIST ? Move::Taken : Move::Failed;
#endif
}

}  // namespace

bool GallerySaver::isPlainName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  for (const unsigned char c : name)
    if (c == '/' || c < 0x20 || c == 0x7f) return false;
  return true;
}

std::string GallerySaver::suffixedName(const std::string& fileName, int n) {
  if (n <= 1) return fileName;
  const fs::path name(fileName);
  return name.stem().string() + "-" + std::to_string(n) + name.extension().string();
}

GallerySaver::Result GallerySaver::save(const Image& image, const std::string& album,
                                        const std::string& fileName) const {
  if (!isPlainName(album) || !isPlainName(fileName)) {
    log::error("gallery", "refused to save under '" + album + "/" + fileName + "': not plain names");
    return {};
  }
  if (image.empty()) {
    log::error("gallery", "refused to save an empty picture");
    return {};
  }
  const std::optional<fs::path> folder = UserDirs::ensureFolder(root_ / album);  // logs its failure
  if (!folder) return {};
  const std::vector<uint8_t> png = encodePng(image);  // logs its failure
  if (png.empty()) return {};

  const fs::path temp = writeTemporary(*folder, png);
  if (temp.empty()) return {};
  for (int n = 1; n <= kMaxSuffix; ++n) {
    const fs::path target = *folder / suffixedName(fileName, n);
    switch (moveIfFree(temp, target)) {
      case Move::Done:
        syncFolder(*folder);
        announceSavedFile(target, {reinterpret_cast<const char*>(png.data()), png.size()});
        return {Permission::Granted, target};
      case Move::Taken:
        continue;
      case Move::Failed:
        log::error("gallery", "cannot save " + target.string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return {};
    }
  }
  log::error("gallery", "no free name left for " + fileName + " in " + folder->string());
  ::unlink(temp.c_str());
  return {};
}

bool GallerySaver::canOpenSettings() const {
  std::error_code ec;
  return root_.is_absolute() && fs::is_directory(root_, ec);
}

bool GallerySaver::openSettings() const { return openFolder(root_); }

}  // namespace engine
