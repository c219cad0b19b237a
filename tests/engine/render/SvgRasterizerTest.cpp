// Pictures from SVG and PNG files: sizes, premultiplied pixels, missing files, the disk store.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "../platform/LogCapture.h"
#include "../platform/ScratchDir.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/sdl/SvgRasterizer.h"
#include "engine/sdl/TextureCache.h"

using engine::RasterImage;
using engine::SvgRasterizer;
using engine::Vec2;

namespace {

// A 200 × 100 design-px picture: left half opaque green, right half red at half opacity.
constexpr const char* kHalfRed =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="25" viewBox="0 0 200 100">)"
    R"(<rect x="0" y="0" width="100" height="100" fill="#00ff00"/>)"
    R"(<rect x="100" y="0" width="100" height="100" fill="#ff0000" fill-opacity="0.5"/></svg>)";

uint32_t at(const RasterImage& image, int x, int y) {
  return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
}

class SvgPictures : public ::testing::Test {
 protected:
  SvgPictures() { dir.write("MainGame/half.svg", kHalfRed); }
  testing_support::ScratchDir dir;
};

TEST_F(SvgPictures, SizeIsTheViewBoxInDesignPixels) {
  SvgRasterizer r(dir.path());
  EXPECT_EQ(r.size("MainGame/half"), (Vec2{200, 100}));
  EXPECT_EQ(r.rendered(), 0) << "knowing the size rasterises nothing";
}

TEST_F(SvgPictures, RasterisesPremultipliedAtTheAskedSize) {
  SvgRasterizer r(dir.path());
  for (auto [w, h] : {std::pair{200, 100}, {80, 40}, {500, 250}}) {
    auto image = r.rasterize("MainGame/half", w, h);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, w);
    EXPECT_EQ(image->height, h);
    EXPECT_EQ(at(*image, w / 4, h / 2), 0xFF00FF00u);
    // Red at half opacity: alpha ~0x80 and red ~0x80 (premultiplied), not 0xFF.
    const uint32_t p = at(*image, w * 3 / 4, h / 2);
    EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 255), 128, 1);
    EXPECT_EQ(p & 0xFFFF, 0u);
  }
}

TEST_F(SvgPictures, OnlyTheDocumentsRasterisedLastStayParsedAndOthersAreParsedAgain) {
  const int many = SvgRasterizer::kParsedKept + 4;
  for (int i = 0; i < many; ++i) dir.write("MainGame/half" + std::to_string(i) + ".svg", kHalfRed);
  SvgRasterizer r(dir.path());
  for (int i = 0; i < many; ++i) ASSERT_TRUE(r.rasterize("MainGame/half" + std::to_string(i), 20, 10));
  EXPECT_EQ(r.parsedHeld(), SvgRasterizer::kParsedKept);
  // The first one, let go, still knows its size and rasterises again at a new size.
  EXPECT_EQ(r.size("MainGame/half0"), (Vec2{200, 100}));
  auto image = r.rasterize("MainGame/half0", 80, 40);
  ASSERT_TRUE(image);
  EXPECT_EQ(at(*image, 20, 20), 0xFF00FF00u);
  EXPECT_NEAR(static_cast<int>(at(*image, 60, 20) >> 24), 128, 1);
  EXPECT_EQ(r.parsedHeld(), SvgRasterizer::kParsedKept);
}

TEST_F(SvgPictures, PngPicturesServeWhenThereIsNoSvg) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 30, 20);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, 0, 0, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::filesystem::create_directories(dir / "Title");
  ASSERT_EQ(cairo_surface_write_to_png(s, (dir / "Title/logo.png").c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);

  SvgRasterizer r(dir.path());
  EXPECT_EQ(r.size("Title/logo"), (Vec2{30, 20}));
  auto image = r.rasterize("Title/logo", 60, 40);
  ASSERT_TRUE(image);
  EXPECT_EQ(at(*image, 30, 20), 0xFF0000FFu);
}

TEST_F(SvgPictures, MissingOrBrokenPicturesGiveNothingAndAreReportedOncePerPath) {
  testing_support::LogCapture log;
  dir.write("broken.svg", "<svg this is not xml");
  SvgRasterizer r(dir.path());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(r.size("MainGame/none"));
    EXPECT_FALSE(r.rasterize("MainGame/none", 10, 10));
    EXPECT_FALSE(r.size("broken"));
    EXPECT_FALSE(r.size("../outside"));
  }
  ASSERT_EQ(log.count(engine::log::Level::Error), 3);
  EXPECT_NE(log.lines()[0].text.find("MainGame/none"), std::string::npos);
}

TEST_F(SvgPictures, DiskStoreServesASecondStartWithoutRasterising) {
  testing_support::ScratchDir cache;
  RasterImage first;
  {
    SvgRasterizer r(dir.path());
    r.setStore(std::make_unique<engine::DiskRasterStore>(cache.path()));
    first = *r.rasterize("MainGame/half", 120, 60);
    EXPECT_EQ(r.rendered(), 1);
  }
  SvgRasterizer again(dir.path());
  again.setStore(std::make_unique<engine::DiskRasterStore>(cache.path()));
  auto second = again.rasterize("MainGame/half", 120, 60);
  ASSERT_TRUE(second);
  EXPECT_EQ(again.rendered(), 0);
  EXPECT_EQ(second->pixels, first.pixels);

  // Another size, or a changed file, is rendered anew.
  EXPECT_TRUE(again.rasterize("MainGame/half", 100, 50));
  EXPECT_EQ(again.rendered(), 1);
  dir.write("MainGame/half.svg", std::string(kHalfRed) + "\n<!-- edited -->");
  SvgRasterizer edited(dir.path());
  edited.setStore(std::make_unique<engine::DiskRasterStore>(cache.path()));
  EXPECT_TRUE(edited.rasterize("MainGame/half", 120, 60));
  EXPECT_EQ(edited.rendered(), 1);
}

TEST_F(SvgPictures, HeadlessSizeLookupKnowsSizesFromFilesOrTheStore) {
  testing_support::ScratchDir cache;
  auto sizes = engine::pictureSizes(dir.path(), cache.path());
  EXPECT_EQ(sizes("MainGame/half"), (Vec2{200, 100}));
  EXPECT_FALSE(sizes("MainGame/none"));
  // A second run reads the size the first one kept, and a null backend lays out with it.
  engine::NullRenderBackend backend({1280, 1920}, engine::pictureSizes(dir.path(), cache.path()));
  EXPECT_EQ(backend.pictureSize("MainGame/half"), (Vec2{200, 100}));
}

TEST(SvgSizeBuckets, EachDrawnSizeUsesTheSmallestBucketAtLeastAsLarge) {
  for (float px : {1.5f, 10.0f, 99.0f, 100.0f, 125.0f, 333.3f, 1920.0f, 4000.0f}) {
    const int b = engine::TextureCache::bucketOf(px);
    EXPECT_GE(engine::TextureCache::bucketSize(b), px * 0.9999f) << px;
    EXPECT_LT(engine::TextureCache::bucketSize(b - 1), px) << px;
  }
  // Small changes of drawn size share a bucket; a 25 % change always moves to another.
  EXPECT_EQ(engine::TextureCache::bucketOf(101), engine::TextureCache::bucketOf(104));
  EXPECT_NE(engine::TextureCache::bucketOf(100), engine::TextureCache::bucketOf(126));
}

}  // namespace
