/*
 * Keeps a ledger of the folder's files in two maps that must agree, entries_ by name and byAge_ by
 * stamp, with total_ as the sum of the sizes. measure fills it from the disk once; later calls
 * adjust it without scanning again. evictOver walks byAge_ from the oldest and deletes files until
 * the total fits.
 */
#include "engine/platform/CacheFolderCap.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr auto kStaleTemporary = std::chrono::minutes(10);
}

CacheFolderCap::CacheFolderCap(fs::path folder, std::uintmax_t capBytes) : folder_(std::move(folder)), cap_(capBytes) {}

void CacheFolderCap::measure() {
  if (measured_) return;
  // Set before the scan, so a folder that does not exist yet is not scanned again; its files come
  // in through added.
  measured_ = true;
  std::error_code ec;
  fs::directory_iterator it(folder_, ec);
  if (ec) return;  // not made yet: nothing to count
  struct Found {
    std::string name;
    std::uintmax_t bytes;
    fs::file_time_type time;
  };
  std::vector<Found> found;
  const auto now = fs::file_time_type::clock::now();
  for (const fs::directory_entry& entry : it) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    const auto time = entry.last_write_time(ec);
    if (ec) continue;
    if (entry.path().extension() == ".tmp") {
      if (now - time > kStaleTemporary) fs::remove(entry.path(), ec);
      continue;
    }
    const std::uintmax_t bytes = entry.file_size(ec);
    if (!ec) found.push_back({name, bytes, time});
  }
  // Stamps in the order of the files' times; this run's stamps follow.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.time < b.time; });
  for (const Found& f : found) {
    // Stamps from the disk start at 1: three files get 1, 2 and 3, and the next use gets 4.
    const uint64_t stamp = ++clock_;
    entries_[f.name] = {f.bytes, stamp};
    byAge_[stamp] = f.name;
    total_ += f.bytes;
  }
  evictOver("");
}

void CacheFolderCap::forget(const std::string& name) {
  const auto it = entries_.find(name);
  if (it == entries_.end()) return;
  total_ -= it->second.bytes;
  byAge_.erase(it->second.stamp);
  entries_.erase(it);
}

// With a cap of 100 and files of 40, 50 and a new 30, the total of 120 drops to 80 once the oldest
// goes. keep is passed over even if it alone exceeds the cap.
void CacheFolderCap::evictOver(const std::string& keep) {
  std::error_code ec;
  for (auto it = byAge_.begin(); total_ > cap_ && it != byAge_.end();) {
    if (it->second == keep) {
      ++it;
      continue;
    }
    const std::string name = it->second;
    ++it;  // forget() erases the entry `it` was on
    fs::remove(folder_ / name, ec);
    forget(name);
  }
}

void CacheFolderCap::added(const fs::path& file) {
  measure();
  const std::string name = file.filename().string();
  // A rewritten file would be counted twice otherwise: 40 bytes replaced by 50 must raise total_
  // by 10.
  forget(name);
  std::error_code ec;
  const std::uintmax_t bytes = fs::file_size(file, ec);
  if (ec) return;
  const uint64_t stamp = ++clock_;
  entries_[name] = {bytes, stamp};
  byAge_[stamp] = name;
  total_ += bytes;
  evictOver(name);
}

void CacheFolderCap::used(const fs::path& file) {
  measure();
  const std::string name = file.filename().string();
  const auto it = entries_.find(name);
  if (it == entries_.end()) return;
  // The old stamp must leave byAge_ before it is overwritten, or the name would stay listed there
  // twice.
  byAge_.erase(it->second.stamp);
  it->second.stamp = ++clock_;
  byAge_[it->second.stamp] = name;
  std::error_code ec;
  fs::last_write_time(file, fs::file_time_type::clock::now(), ec);  // the order for the next run
}

void CacheFolderCap::dropped(const fs::path& file) {
  measure();
  forget(file.filename().string());
}

}  // namespace engine
