// Rasterising ahead on worker threads: the same pixels as in line, within the bound on memory
// made ahead, and nothing left over once a frame has drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <tuple>

#include "../platform/LogCapture.h"
#include "../platform/ScratchDir.h"
#include "support/SoftwareRenderer.h"
#include "engine/sdl/RasterWorkers.h"
#include "engine/sdl/SvgRasterizer.h"
#include "engine/sdl/TextureCache.h"

using engine::RasterImage;
using engine::RasterWorkers;
using engine::SvgRasterizer;

namespace {

// Curves, a gradient and half-transparent strokes: anti-aliased edges and blends, where a
// rendering that differs in any way shows.
constexpr const char* kDetailed =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 200">)svg"
    R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ff66aa"/>)svg"
    R"svg(<stop offset="1" stop-color="#66ccff" stop-opacity="0.4"/></linearGradient></defs>)svg"
    R"svg(<path d="M10 190 C 60 10, 140 10, 290 150 S 200 200, 10 190 Z" fill="url(#g)"/>)svg"
    R"svg(<circle cx="150" cy="90" r="61.3" fill="none" stroke="#fff3b0" stroke-width="9" stroke-opacity="0.6"/>)svg"
    R"svg(<ellipse cx="80" cy="60" rx="33" ry="17" transform="rotate(23 80 60)" fill="#8a4fff"/></svg>)svg";

// Waits for a worker's progress without a time limit that load could break; a real hang is
// left to the test run's own timeout.
template <typename Done>
void waitFor(Done done) {
  while (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(RasterAhead, PicturesMadeOnWorkersHaveTheSamePixelsAsInLine) {
  testing_support::ScratchDir dir;
  dir.write("P/detailed.svg", kDetailed);
  dir.write("P/other.svg", kDetailed);
  // Whole rasterisations and parts of them, of two documents, at sizes that round unevenly.
  const std::vector<std::tuple<std::string, int, int, int, int, int, int>> asks = {
      {"P/detailed", 300, 200, 0, 0, 300, 200}, {"P/detailed", 917, 611, 0, 0, 917, 611},
      {"P/detailed", 917, 611, 114, 76, 459, 535}, {"P/other", 61, 41, 0, 0, 61, 41},
      {"P/other", 1280, 853, 640, 0, 640, 853}};
  SvgRasterizer inLine(dir.path()), ahead(dir.path());
  ahead.setWorkers(3, size_t{8} << 20);  // room for all of them
  for (const auto& [path, w, h, x, y, pw, ph] : asks) ahead.prefetchPart(path, w, h, x, y, pw, ph);
  waitFor([&] { return ahead.workers()->pending() == 0; });
  for (const auto& [path, w, h, x, y, pw, ph] : asks) {
    SCOPED_TRACE(path + " " + std::to_string(w) + "x" + std::to_string(h) + " part at " + std::to_string(x) + "," +
                 std::to_string(y));
    const std::optional<RasterImage> want = inLine.rasterizePart(path, w, h, x, y, pw, ph);
    const std::optional<RasterImage> got = ahead.rasterizePart(path, w, h, x, y, pw, ph);
    ASSERT_TRUE(want && got);
    EXPECT_EQ(got->width, want->width);
    EXPECT_EQ(got->height, want->height);
    EXPECT_TRUE(got->pixels == want->pixels);
  }
  EXPECT_EQ(ahead.rendered(), inLine.rendered());
  EXPECT_EQ(ahead.madeAhead(), static_cast<int>(asks.size()));
}

TEST(RasterAhead, ABrokenOrMissingPictureFailsInLineAndIsReportedOnce) {
  testing_support::LogCapture log;
  testing_support::ScratchDir dir;
  dir.write("P/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect");
  SvgRasterizer r(dir.path());
  r.setWorkers(2);
  for (int frame = 0; frame < 3; ++frame) {
    r.prefetchPart("P/broken", 40, 40, 0, 0, 40, 40);
    r.prefetchPart("P/none", 40, 40, 0, 0, 40, 40);
    EXPECT_FALSE(r.rasterize("P/broken", 40, 40));
    EXPECT_FALSE(r.rasterize("P/none", 40, 40));
    r.dropPrefetched();
  }
  EXPECT_EQ(r.madeAhead(), 0);
  EXPECT_EQ(log.count(engine::log::Level::Error), 2);
}

TEST(RasterAhead, WorkersHoldNoMoreThanTheirBoundAheadAndTakeInOrder) {
  constexpr size_t kBound = 100;
  RasterWorkers workers(3, kBound);
  std::promise<void> open;
  std::shared_future<void> gate = open.get_future().share();
  std::atomic<int> started{0};
  auto job = [&](int width) {
    return [&, width]() -> std::optional<RasterImage> {
      ++started;
      gate.wait();
      RasterImage image;
      image.width = width;
      image.height = 1;
      image.pixels.assign(static_cast<size_t>(width), 0xFF000000u | static_cast<uint32_t>(width));
      return image;
    };
  };
  for (int i = 0; i < 6; ++i) workers.add("k" + std::to_string(i), 40, job(i + 1));
  workers.add("k0", 40, job(99));  // already queued: not added twice
  // Two jobs of 40 fit the bound of 100, a third would not: three threads, two at work.
  waitFor([&] { return started == 2; });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(started, 2);
  EXPECT_EQ(workers.heldBytes(), 80u);
  // The last job has not started: taking it takes it off the queue, for the caller to make.
  EXPECT_FALSE(workers.take("k5"));
  EXPECT_FALSE(workers.take("never added"));
  open.set_value();
  for (int i = 0; i < 5; ++i) {
    const std::optional<RasterImage> made = workers.take("k" + std::to_string(i));
    // A job that had not started when asked for is the caller's to make; one that had is waited for.
    if (i < 2) {
      ASSERT_TRUE(made);
    }
    if (made) {
      EXPECT_EQ(made->width, i + 1);
      EXPECT_EQ(made->pixels.front() & 0xFF, static_cast<uint32_t>(i + 1));
    }
  }
  EXPECT_LE(workers.mostHeldBytes(), kBound);
  EXPECT_EQ(workers.heldBytes(), 0u);

  // A job larger than the bound is made alone; what was not taken is dropped by clear.
  workers.add("large", 500, job(7));
  waitFor([&] { return workers.heldBytes() == 500; });
  workers.add("small", 40, job(8));
  workers.clear();
  waitFor([&] { return workers.heldBytes() == 0; });
  EXPECT_FALSE(workers.take("large"));
  EXPECT_FALSE(workers.take("small"));
}

// SDL's software renderer on a surface: no window, no video driver.
class RasterAheadCache : public ::testing::Test {
 protected:
  RasterAheadCache() {
    dir.write("P/a.svg", kDetailed);
    dir.write("P/b.svg", kDetailed);
    dir.write("P/white.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect width="100" height="100" fill="#fff"/></svg>)");
  }
  void SetUp() override {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    rasterizer.setWorkers(2);
    cache = std::make_unique<engine::TextureCache>(renderer, rasterizer);
  }

  testing_support::ScratchDir dir;
  SvgRasterizer rasterizer{dir.path()};
  testsupport::SoftwareRenderer screen;  // before what draws with it, which goes first
  SDL_Renderer* renderer = screen.renderer;
  std::unique_ptr<engine::TextureCache> cache;
};

TEST_F(RasterAheadCache, AFrameThatNamesItsPicturesDrawsWhatTheWorkersMade) {
  using Part = engine::TextureCache::Part;
  const Part half{0.5f, 0, 1, 1};
  cache->willDraw("P/a", {600, 400}, Part{});
  cache->willDraw("P/b", {1800, 1200}, half);
  cache->willDraw("P/white", {2400, 4000}, Part{});
  waitFor([&] { return rasterizer.workers()->pending() == 0; });
  cache->beginFrame();
  EXPECT_NE(cache->texture("P/a", {600, 400}), nullptr);
  const engine::TextureCache::Piece b = cache->piece("P/b", {1800, 1200}, half);
  EXPECT_NE(b.texture, nullptr);
  EXPECT_FALSE(b.part.whole());
  EXPECT_NE(cache->texture("P/white", {2400, 4000}), nullptr);
  cache->endFrame();
  EXPECT_EQ(rasterizer.madeAhead(), 2) << "a and the part of b; the flat cover is never made large";
  EXPECT_LE(rasterizer.workers()->mostHeldBytes(), SvgRasterizer::kAheadBytes);

  // Named again, served by their textures: nothing is started. Named and not drawn: dropped at
  // the frame's end.
  const int rendered = rasterizer.rendered();
  cache->willDraw("P/a", {600, 400}, Part{});
  cache->willDraw("P/b", {300, 200}, Part{});
  cache->beginFrame();
  EXPECT_NE(cache->texture("P/a", {600, 400}), nullptr);
  cache->endFrame();
  waitFor([&] { return rasterizer.workers()->pending() == 0; });
  EXPECT_EQ(rasterizer.workers()->heldBytes(), 0u);
  EXPECT_EQ(rasterizer.rendered(), rendered);
}

}  // namespace
