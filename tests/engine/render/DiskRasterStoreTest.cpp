// The disk store of rasterised pictures keeps within its cap, the pictures used longest ago
// going first (also across runs), and a full disk leaves it whole and quiet.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>

#include "engine/platform/LogCapture.h"
#include "engine/platform/ScratchDir.h"
#include "engine/sdl/SvgRasterizer.h"

namespace {

namespace fs = std::filesystem;
using engine::DiskRasterStore;
using engine::RasterImage;
using engine::RasterKey;

// A 64 × 64 picture: 16 KiB of pixels, one file a little larger.
RasterKey keyOf(const std::string& path) { return RasterKey{path, 1, 100, 64, 64}; }
RasterImage picture(uint32_t colour) { return RasterImage{64, 64, std::vector<uint32_t>(64 * 64, colour)}; }
constexpr std::uintmax_t kOneFile = 64 * 64 * 4 + 64;

std::uintmax_t folderBytes(const fs::path& folder) {
  std::uintmax_t total = 0;
  for (const auto& entry : fs::directory_iterator(folder)) total += entry.file_size();
  return total;
}

TEST(DiskRasterStore, KeepsWithinItsCapDroppingThePicturesUsedLongestAgo) {
  testing_support::ScratchDir cache;
  DiskRasterStore store(cache.path(), 3 * kOneFile);
  store.store(keyOf("a"), picture(1));
  store.store(keyOf("b"), picture(2));
  store.store(keyOf("c"), picture(3));
  ASSERT_TRUE(store.load(keyOf("a")));  // "a" is now the newest
  store.store(keyOf("d"), picture(4));  // over the cap: "b" goes
  store.store(keyOf("e"), picture(5));  // and then "c"
  EXPECT_LE(folderBytes(cache.path()), 3 * kOneFile);
  EXPECT_FALSE(store.load(keyOf("b")));
  EXPECT_FALSE(store.load(keyOf("c")));
  for (const char* kept : {"a", "d", "e"}) {
    const auto image = store.load(keyOf(kept));
    ASSERT_TRUE(image) << kept;
    EXPECT_EQ(image->pixels.front(), static_cast<uint32_t>(kept[0] - 'a' + 1)) << kept;
  }
}

// A later run finds the folder as the last one left it, and over a smaller cap: the files
// touched longest ago go first. Temporary files of killed runs go when old.
TEST(DiskRasterStore, ALaterRunDropsTheOldestFilesAndStaleTemporaries) {
  testing_support::ScratchDir cache;
  {
    DiskRasterStore first(cache.path(), 10 * kOneFile);
    for (const char* path : {"a", "b", "c", "d"}) first.store(keyOf(path), picture(7));
  }
  const auto now = fs::file_time_type::clock::now();
  DiskRasterStore names(cache.path());
  fs::last_write_time(names.fileFor(keyOf("c")), now - std::chrono::hours(3));
  fs::last_write_time(names.fileFor(keyOf("a")), now - std::chrono::hours(2));
  fs::last_write_time(names.fileFor(keyOf("d")), now - std::chrono::hours(1));
  const fs::path stale = cache.write("0123456789abcdef.raw.tmp", "half a picture");
  fs::last_write_time(stale, now - std::chrono::hours(1));
  const fs::path writing = cache.write("fedcba9876543210.raw.tmp", "a picture being written");

  DiskRasterStore second(cache.path(), 2 * kOneFile + 100);
  EXPECT_TRUE(second.load(keyOf("b")));  // the first use measures: "c" and "a" go
  EXPECT_FALSE(second.load(keyOf("c")));
  EXPECT_FALSE(second.load(keyOf("a")));
  EXPECT_TRUE(second.load(keyOf("d")));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(writing));
}

// A file-size limit stands in for a full disk (the tests may run as root).
TEST(DiskRasterStore, AFullDiskLeavesNoPartialFileAndIsSaidOnce) {
  testing_support::ScratchDir cache;
  DiskRasterStore store(cache.path());
  const RasterKey small{"small", 1, 100, 2, 2};
  store.store(small, RasterImage{2, 2, std::vector<uint32_t>(4, 9)});

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  testing_support::LogCapture log;
  for (const char* path : {"a", "b", "c"}) store.store(keyOf(path), picture(1));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(log.count(engine::log::Level::Warning), 1);
  EXPECT_EQ(cache.entries(), std::vector<std::string>{store.fileFor(small).filename().string()});
  EXPECT_FALSE(store.load(keyOf("a")));
  EXPECT_TRUE(store.load(small));
}

}  // namespace
