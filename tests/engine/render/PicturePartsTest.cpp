// Pictures drawn mostly beyond the screen are rasterised only where they show, and still land
// where the whole picture would; wholly off-screen quads draw nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <memory>

#include "../platform/ScratchDir.h"
#include "support/SoftwareRenderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SvgRasterizer.h"
#include "engine/sdl/TextureCache.h"

namespace {

using engine::DrawItem;
using engine::TextureCache;
using engine::Vec2;

// Left half blue, right half orange; a thin dark band across the top tenth.
constexpr const char* kHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100"><rect width="100" height="100" fill="#0000ff"/>)"
    R"(<rect x="100" width="100" height="100" fill="#ff8000"/><rect width="200" height="10" fill="#000000"/></svg>)";

class PictureParts : public ::testing::Test {
 protected:
  PictureParts() {
    dir.write("P/halves.svg", kHalves);
  }
  void SetUp() override {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    backend = std::make_unique<engine::SdlRenderer>(renderer, rasterizer);
  }
  // Draws the picture 640 × 320 px with its centre at `center` on the 64 × 64 screen; the
  // screen's pixels.
  engine::Image drawAt(Vec2 center, bool flipX = false, bool flipY = false) {
    backend->beginFrame(engine::Color::black());
    DrawItem item;
    item.picture = "P/halves";
    item.center = center;
    item.size = {640, 320};
    item.flipX = flipX;
    item.flipY = flipY;
    backend->draw(item);
    backend->endFrame();
    return backend->readPixels();
  }
  static std::array<int, 3> rgb(const engine::Image& image, int x, int y) {
    const uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2]};
  }

  testing_support::ScratchDir dir;
  engine::SvgRasterizer rasterizer{dir.path()};
  testsupport::SoftwareRenderer screen;  // before what draws with it, which goes first
  SDL_Renderer* renderer = screen.renderer;
  std::unique_ptr<engine::SdlRenderer> backend;
};

const std::array<int, 3> kBlue{0, 0, 255}, kOrange{255, 128, 0}, kDark{0, 0, 0};

TEST_F(PictureParts, APictureMostlyBeyondTheScreenShowsTheRightPartInTheRightPlace) {
  // The blue–orange edge at screen x 32; the dark band's inner edge (v 0.1) at screen y 16, the
  // band above it, or below it when upside down.
  struct Case {
    const char* what;
    bool flipX, flipY;
    std::array<int, 3> left, right;
  };
  const Case cases[] = {
      {"plain", false, false, kBlue, kOrange},
      {"mirrored left to right", true, false, kOrange, kBlue},
      {"upside down", false, true, kBlue, kOrange},
  };
  for (const Case& c : cases) {
    const float cy = c.flipY ? 16 - 0.4f * 320 : 16 + 0.4f * 320;
    const engine::Image shown = drawAt({32, cy}, c.flipX, c.flipY);
    ASSERT_FALSE(shown.empty());
    const int body = c.flipY ? 4 : 40, band = c.flipY ? 40 : 4;
    EXPECT_EQ(rgb(shown, 8, body), c.left) << c.what;
    EXPECT_EQ(rgb(shown, 56, body), c.right) << c.what;
    EXPECT_EQ(rgb(shown, 8, band), kDark) << c.what;
    EXPECT_EQ(rgb(shown, 56, band), kDark) << c.what;
  }
  // Only parts were rasterised: far less than the whole picture at that size (640 × 320 px).
  EXPECT_LT(backend->textures().textureBytes(), 640u * 320u * 4u / 4);
}

TEST_F(PictureParts, APartServesWhileItHoldsWhatShowsAndANewOneReplacesIt) {
  TextureCache& cache = backend->textures();
  const Vec2 drawn{640, 320};
  const TextureCache::Piece first = cache.piece("P/halves", drawn, {0.45f, 0.40f, 0.55f, 0.60f});
  ASSERT_NE(first.texture, nullptr);
  EXPECT_TRUE(first.part.holds({0.45f, 0.40f, 0.55f, 0.60f}));
  EXPECT_FALSE(first.part.whole());
  const int rendered = rasterizer.rendered();
  // Moved a little: the same part still holds it.
  EXPECT_EQ(cache.piece("P/halves", drawn, {0.40f, 0.40f, 0.50f, 0.60f}).texture, first.texture);
  EXPECT_EQ(rasterizer.rendered(), rendered);
  cache.endFrame();
  // Moved on: a new part, and the old one, not drawn in this frame, goes.
  const TextureCache::Piece moved = cache.piece("P/halves", drawn, {0.80f, 0.40f, 0.90f, 0.60f});
  EXPECT_TRUE(moved.part.holds({0.80f, 0.40f, 0.90f, 0.60f}));
  EXPECT_EQ(cache.textureCount(), 1u);
  // The whole picture, once made, serves every part.
  cache.endFrame();
  ASSERT_NE(cache.texture("P/halves", drawn), nullptr);
  EXPECT_EQ(cache.textureCount(), 1u);
  EXPECT_TRUE(cache.piece("P/halves", drawn, {0.1f, 0.1f, 0.2f, 0.2f}).part.whole());
}

TEST_F(PictureParts, AQuadWhollyOffTheScreenRasterisesNothing) {
  for (const Vec2 center : {Vec2{-400, 32}, Vec2{470, 32}, Vec2{32, -200}, Vec2{32, 300}}) {
    drawAt(center);
    EXPECT_EQ(rasterizer.rendered(), 0) << center.x << "," << center.y;
  }
}

}  // namespace
