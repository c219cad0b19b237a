// The texture cache's memory policy: larger textures serve smaller draws, a byte budget with the
// textures drawn longest ago going first, run-time pictures kept until removed.
#include <gtest/gtest.h>

#include <SDL.h>

#include "../platform/ScratchDir.h"
#include "support/SoftwareRenderer.h"
#include "engine/platform/Image.h"
#include "engine/sdl/SvgRasterizer.h"
#include "engine/sdl/TextureCache.h"

using engine::TextureCache;
using engine::Vec2;

namespace {

constexpr const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect width="100" height="100" fill="#f0a"/></svg>)";
constexpr const char* kFlat =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect width="100" height="100" fill="#fff"/></svg>)";
constexpr const char* kTwoColours =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100"><rect width="100" height="100" fill="#0af"/>)"
    R"(<rect x="100" width="100" height="100" fill="#fa0"/></svg>)";
constexpr const char* kWide =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100"><rect width="200" height="100" fill="#0af"/></svg>)";

// SDL's software renderer on a surface: no window, no video driver.
class TextureCachePolicy : public ::testing::Test {
 protected:
  TextureCachePolicy() {
    for (const char* name : {"a", "b", "c"}) dir.write(std::string("P/") + name + ".svg", kSquare);
    dir.write("P/wide.svg", kWide);
    dir.write("P/white.svg", kFlat);
    dir.write("P/two.svg", kTwoColours);
  }
  void SetUp() override {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    cache = std::make_unique<TextureCache>(renderer, rasterizer);
  }
  // The bytes of the texture a picture of `side` design px gets when drawn at `side` px.
  static size_t bytesAt(float side) {
    const int px = static_cast<int>(std::ceil(TextureCache::bucketSize(TextureCache::bucketOf(side)) - 1e-3f));
    return static_cast<size_t>(px) * static_cast<size_t>(px) * 4;
  }

  testing_support::ScratchDir dir;
  engine::SvgRasterizer rasterizer{dir.path()};
  testsupport::SoftwareRenderer screen;  // before what draws with it, which goes first
  SDL_Renderer* renderer = screen.renderer;
  std::unique_ptr<TextureCache> cache;
};

TEST_F(TextureCachePolicy, ALargerTextureServesSmallerDrawsUpToUnderTwiceItsSize) {
  // Drawn widths of the 200 × 100 picture in turn (a frame each), and the rasterisations made by
  // then: each bucket is 1.25× the one below, and a texture serves draws up to two buckets smaller.
  struct Step {
    float width;
    int rendered;
  } steps[] = {
      {200, 1},  // bucket of 200: rasterised
      {150, 1},  // one bucket smaller: the 200 texture
      {110, 1},  // two buckets smaller: still it
      {100, 2},  // three buckets smaller: over 2× smaller than the texture, rasterised anew
      {105, 2},  // the bucket just made
      {200, 2},  // its own bucket is still there
      {240, 3},  // larger than anything made: a smaller texture never serves a larger draw
      {200, 3},  // the 240 texture, which freed the 200 one below it
  };
  SDL_Texture* first = nullptr;
  for (const Step& s : steps) {
    SDL_Texture* t = cache->texture("P/wide", {s.width, s.width / 2});
    ASSERT_NE(t, nullptr) << s.width;
    if (!first) first = t;
    EXPECT_EQ(rasterizer.rendered(), s.rendered) << "drawn " << s.width << " px wide";
    if (s.width == 150 || s.width == 110) {
      EXPECT_EQ(t, first) << s.width;
    }
    cache->endFrame();
  }
  EXPECT_EQ(cache->textureCount(), 2u) << "the 100 and the 240 textures";
}

TEST_F(TextureCachePolicy, OverTheBudgetTheTexturesDrawnLongestAgoGoButNotTheLastTwoFramesOnes) {
  const size_t one = bytesAt(100);
  cache->setBudget(one * 5 / 2);  // room for two
  auto draw = [&](const char* name) { return cache->texture(std::string("P/") + name, {100, 100}); };
  auto nextFrame = [&] { cache->endFrame(); };

  draw("a");
  nextFrame();
  draw("b");
  nextFrame();
  draw("a");  // a is now the more recent of the two
  nextFrame();
  nextFrame();
  draw("c");  // over the budget: b goes, a stays
  EXPECT_EQ(cache->textureCount(), 2u);
  EXPECT_EQ(cache->textureBytes(), 2 * one);
  EXPECT_EQ(rasterizer.rendered(), 3);
  draw("a");
  EXPECT_EQ(rasterizer.rendered(), 3) << "a was kept";

  // Frames that draw all three: more than the budget, yet nothing they draw is freed.
  for (int frame = 0; frame < 3; ++frame) {
    for (const char* name : {"a", "b", "c"}) ASSERT_NE(draw(name), nullptr);
    nextFrame();
  }
  EXPECT_EQ(rasterizer.rendered(), 4) << "only b, freed before, was rasterised again";
  EXPECT_EQ(cache->textureCount(), 3u);
  EXPECT_GT(cache->textureBytes(), cache->budget());

  // Two frames later the first texture made brings the cache back within the budget.
  nextFrame();
  ASSERT_NE(cache->texture("P/a", {300, 300}), nullptr);
  EXPECT_EQ(cache->textureCount(), 1u) << "only the texture of this frame stays";
  EXPECT_EQ(cache->textureBytes(), bytesAt(300));
}

TEST_F(TextureCachePolicy, AtAFramesEndOnlyItsOwnTexturesStayPastTheBudget) {
  const size_t one = bytesAt(100);
  cache->setBudget(one * 5 / 2);  // room for two
  auto draw = [&](const char* name) { return cache->texture(std::string("P/") + name, {100, 100}); };
  // The last frame of one scene, then the first of the next, which draws other pictures.
  draw("a");
  draw("b");
  cache->endFrame();
  draw("c");
  EXPECT_EQ(cache->textureCount(), 3u) << "mid-frame the last frame's textures are spared";
  cache->endFrame();
  EXPECT_LE(cache->textureBytes(), cache->budget());
  const int rendered = rasterizer.rendered();
  draw("c");
  EXPECT_EQ(rasterizer.rendered(), rendered) << "the frame's own texture stayed";
  cache->endFrame();

  // A frame that names its pictures first never holds more than the budget for the last one's.
  draw("a");
  draw("b");
  cache->endFrame();
  const int before = rasterizer.rendered();
  cache->willDraw("P/b", {100, 100});
  cache->willDraw("P/c", {100, 100});
  cache->beginFrame();
  draw("b");
  draw("c");
  EXPECT_LE(cache->textureBytes(), cache->budget()) << "a went before c was made";
  EXPECT_EQ(rasterizer.rendered(), before + 1) << "b, named, stayed; only c was made";
}

TEST_F(TextureCachePolicy, APictureOfOneColourIsASmallTextureAtAnySizeOthersAreFullSize) {
  // A plain white cover stretched over more than the screen: one small texture for every size.
  SDL_Texture* cover = cache->texture("P/white", {2400, 4000});
  ASSERT_NE(cover, nullptr);
  EXPECT_LE(cache->textureBytes(), 16u * 16u * 4u);
  EXPECT_EQ(cache->texture("P/white", {700, 700}), cover);
  EXPECT_EQ(cache->texture("P/white", {20, 20}), cover);
  // A picture with any detail is rasterised at its drawn size.
  const size_t before = cache->textureBytes();
  ASSERT_NE(cache->texture("P/two", {1200, 600}), nullptr);
  EXPECT_GE(cache->textureBytes() - before, 1200u * 600u * 4u);
}

TEST_F(TextureCachePolicy, ATextureLeavesOutTheTransparentMarginsOfItsPicture) {
  // A cherry on top of a candy-sized layer: the texture holds the cherry, and says where it is.
  dir.write("P/cherry.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200"><circle cx="100" cy="30" r="20" fill="#c00"/></svg>)");
  dir.write("P/empty.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200"></svg>)");
  const TextureCache::Piece cherry = cache->piece("P/cherry", {400, 400}, TextureCache::Part{});
  ASSERT_NE(cherry.texture, nullptr);
  int w = 0, h = 0;
  SDL_QueryTexture(cherry.texture, nullptr, nullptr, &w, &h);
  const float side = std::ceil(TextureCache::bucketSize(TextureCache::bucketOf(400)) - 1e-3f);
  // The disc spans 80–120 by 10–50 of 200, with two pixels of margin.
  EXPECT_NEAR(cherry.part.u0, 0.4f, 0.02f);
  EXPECT_NEAR(cherry.part.u1, 0.6f, 0.02f);
  EXPECT_NEAR(cherry.part.v0, 0.05f, 0.02f);
  EXPECT_NEAR(cherry.part.v1, 0.25f, 0.02f);
  EXPECT_NEAR(w, (cherry.part.u1 - cherry.part.u0) * side, 1);
  EXPECT_NEAR(h, (cherry.part.v1 - cherry.part.v0) * side, 1);
  EXPECT_EQ(cache->textureBytes(), static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // The same texture serves again, with its part; a picture that fills itself stays whole.
  EXPECT_EQ(cache->piece("P/cherry", {380, 380}, TextureCache::Part{}).texture, cherry.texture);
  EXPECT_TRUE(cache->piece("P/two", {400, 200}, TextureCache::Part{}).part.whole());
  // Nothing shows: a pixel stands for it.
  const TextureCache::Piece empty = cache->piece("P/empty", {400, 400}, TextureCache::Part{});
  ASSERT_NE(empty.texture, nullptr);
  SDL_QueryTexture(empty.texture, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w * h, 1);
}

TEST_F(TextureCachePolicy, RunTimePicturesCountButStayUntilRemoved) {
  engine::Image shot(40, 30, 3);
  cache->setPicture("shot", shot);
  EXPECT_EQ(cache->textureBytes(), 40u * 30u * 4u);
  cache->texture("P/a", {100, 100});
  cache->endFrame();
  cache->endFrame();
  cache->setBudget(0);  // nothing fits: every picture's texture goes, the capture stays
  EXPECT_EQ(cache->textureCount(), 1u);
  EXPECT_NE(cache->texture("@shot", {40, 30}), nullptr);
  cache->removePicture("shot");
  EXPECT_EQ(cache->textureCount(), 0u);
  EXPECT_EQ(cache->textureBytes(), 0u);
}

}  // namespace
