#pragma once
// Keeps the files of one cache folder within a byte cap: when an added file takes the folder over
// the cap, the files used longest ago go first. "Used" is a file's modification time, which a
// read renews (touch), so the order holds across runs on file systems that do not keep access
// times. The folder is measured once, at the first call; files another copy of the game adds
// meanwhile are counted at the next start. Temporary files (*.tmp) older than ten minutes are
// left-overs of killed runs and go at that first measure.
//
//   CacheFolderCap cap(cacheDir / "sprites", 256 << 20);
//   cap.added(file);   // after writing it: may remove older files
//   cap.used(file);    // after reading it: it is now the newest
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

namespace engine {

class CacheFolderCap {
 public:
  CacheFolderCap(std::filesystem::path folder, std::uintmax_t capBytes);

  void added(const std::filesystem::path& file);
  void used(const std::filesystem::path& file);
  // A file that turned out unreadable or was removed by its owner.
  void dropped(const std::filesystem::path& file);

  std::uintmax_t bytes() { return measure(), total_; }
  std::uintmax_t capBytes() const { return cap_; }

 private:
  struct Entry {
    std::uintmax_t bytes = 0;
    uint64_t stamp = 0;  // larger: used more recently
  };
  void measure();
  void forget(const std::string& name);
  void evictOver(const std::string& keep);

  std::filesystem::path folder_;
  std::uintmax_t cap_;
  bool measured_ = false;
  std::uintmax_t total_ = 0;
  uint64_t clock_ = 0;  // stamps of this run come after every stamp read from the disk
  std::unordered_map<std::string, Entry> entries_;       // by file name
  std::map<uint64_t, std::string> byAge_;                // stamp → file name, oldest first
};

}  // namespace engine
