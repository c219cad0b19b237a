// PNG files: pixels survive a save and a load, and the colours land in the right channels when
// another program writes or reads the file.
#include "engine/platform/PngCodec.h"

#include <cstdlib>
#include <cstring>
#include <tuple>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScratchDir.h"
#include "engine/platform/Random.h"

namespace {

using engine::Image;
using testing_support::ScratchDir;

Image noise(int width, int height, int channels, uint32_t seed) {
  Image image(width, height, channels);
  engine::Random random(seed);
  for (uint8_t& byte : image.bytes()) byte = static_cast<uint8_t>(random.range(0, 256));
  return image;
}

// A 3 × 1 RGBA PNG written by another encoder: opaque red, half-transparent blue, transparent green.
const std::vector<uint8_t> kForeignPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1b,
    0xe0, 0x14, 0xb4, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x20, 0x12, 0x00, 0x20, 0x6f, 0x04, 0x7d, 0x99, 0x4f, 0xc4,
    0xc3, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST(PngCodec, RgbImagesOfAnyWidthComeBackExactly) {
  ScratchDir dir;
  for (const auto& [w, h] : {std::pair{1, 1}, {3, 2}, {7, 5}, {33, 1}, {1, 9}, {640, 3}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const Image image = noise(w, h, 3, static_cast<uint32_t>(w * 100 + h));
    ASSERT_TRUE(engine::savePng(image, dir / "shot.png"));
    const std::optional<Image> loaded = engine::loadPng(dir / "shot.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, image);
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"shot.png"});
}

TEST(PngCodec, RgbaComesBackExactlyAndFullyTransparentAsBlack) {
  for (const auto& [w, h] : {std::pair{1, 1}, {5, 3}, {31, 7}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Image image = noise(w, h, 4, static_cast<uint32_t>(w + h));
    image.pixel(0, 0)[3] = 0;  // at least one transparent pixel, so the file keeps its alpha
    const std::optional<Image> loaded = engine::decodePng(engine::encodePng(image));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->channels(), 4);
    ASSERT_EQ(loaded->width(), w);
    ASSERT_EQ(loaded->height(), h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint8_t* in = image.pixel(x, y);
        const uint8_t* out = loaded->pixel(x, y);
        ASSERT_EQ(out[3], in[3]);
        for (int c = 0; c < 3; ++c) {
          const int expected = in[3] == 0 ? 0 : in[c];
          ASSERT_EQ(out[c], expected) << x << "," << y << " c" << c;
        }
      }
    }
  }
}

TEST(PngCodec, PicturesAskedForInBandsOfRowsComeBackExactly) {
  // Heights about the band's size and a tall one: each row asked for once, in order, and every
  // band's rows where they belong.
  for (const auto& [w, h, channels] : {std::tuple{5, 1, 3}, {7, 31, 3}, {9, 32, 4}, {3, 33, 3}, {640, 97, 3}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + "x" + std::to_string(channels));
    const Image image = noise(w, h, channels, static_cast<uint32_t>(w * 7 + h));
    int nextRow = 0;
    const std::vector<uint8_t> png = engine::encodePng(w, h, channels, [&](int top, int count, uint8_t* rows) {
      EXPECT_EQ(top, nextRow);
      EXPECT_GT(count, 0);
      nextRow = top + count;
      std::memcpy(rows, image.row(top), image.rowBytes() * static_cast<size_t>(count));
      return true;
    });
    EXPECT_EQ(nextRow, h);
    const std::optional<Image> loaded = engine::decodePng(png, channels);
    ASSERT_TRUE(loaded);
    if (channels == 3) {
      EXPECT_EQ(*loaded, image);
      EXPECT_EQ(png, engine::encodePng(image));
    } else {
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          if (image.pixel(x, y)[3] == 0) continue;
          ASSERT_EQ(0, std::memcmp(loaded->pixel(x, y), image.pixel(x, y), 4)) << x << "," << y;
        }
      }
    }
  }
}

TEST(PngCodec, ABandThatCannotBeHadFailsTheEncoding) {
  testing_support::LogCapture log;
  const auto failAt = [](int badTop) {
    return [badTop](int top, int count, uint8_t* rows) {
      std::memset(rows, 0, static_cast<size_t>(count) * 4 * 3);
      return top < badTop;
    };
  };
  EXPECT_TRUE(engine::encodePng(4, 100, 3, failAt(0)).empty());
  EXPECT_TRUE(engine::encodePng(4, 100, 3, failAt(64)).empty());  // the last band
  EXPECT_FALSE(engine::encodePng(4, 100, 3, failAt(100)).empty());
  EXPECT_TRUE(engine::encodePng(0, 100, 3, failAt(100)).empty());
  EXPECT_TRUE(engine::encodePng(4, 100, 2, failAt(100)).empty());
  EXPECT_FALSE(engine::savePngBytes({}, "/nonexistent/never.png"));
  EXPECT_GE(log.count(engine::log::Level::Error), 4);
}

TEST(PngCodec, AFileFromAnotherEncoderDecodesWithTheRightColours) {
  const std::optional<Image> image = engine::decodePng(kForeignPng);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->channels(), 4);
  ASSERT_EQ(image->width(), 3);
  const std::vector<uint8_t> expected = {255, 0, 0, 255, 0, 0, 255, 128, 0, 0, 0, 0};
  EXPECT_EQ(image->bytes(), expected);

  const std::optional<Image> rgb = engine::decodePng(kForeignPng, 3);
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb->bytes(), (std::vector<uint8_t>{255, 0, 0, 0, 0, 255, 0, 0, 0}));
}

TEST(PngCodec, AnotherDecoderReadsOurColoursInTheRightChannels) {
  Image image(2, 2, 4);
  const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 0};
  image.bytes() = pixels;
  const std::vector<uint8_t> png = engine::encodePng(image);
  ASSERT_FALSE(png.empty());

  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  ASSERT_NE(loader, nullptr);
  ASSERT_TRUE(gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr));
  ASSERT_TRUE(gdk_pixbuf_loader_close(loader, nullptr));
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
  ASSERT_NE(pixbuf, nullptr);
  ASSERT_EQ(gdk_pixbuf_get_n_channels(pixbuf), 4);
  const guchar* data = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  std::vector<uint8_t> read;
  for (int y = 0; y < 2; ++y) read.insert(read.end(), data + y * stride, data + y * stride + 8);
  g_object_unref(loader);
  EXPECT_EQ(read, (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0}));
}

TEST(PngCodec, ChannelsCanBeAskedFor) {
  // A caller that needs 4 channels asks, whatever the file holds.
  Image opaque = noise(4, 4, 4, 9);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) opaque.pixel(x, y)[3] = 255;
  }
  const std::vector<uint8_t> png = engine::encodePng(opaque);
  std::optional<Image> four = engine::decodePng(png, 4);
  ASSERT_TRUE(four);
  EXPECT_EQ(*four, opaque);

  const Image rgb = noise(3, 3, 3, 11);
  std::optional<Image> widened = engine::decodePng(engine::encodePng(rgb), 4);
  ASSERT_TRUE(widened);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(widened->pixel(x, y)[0], rgb.pixel(x, y)[0]);
      EXPECT_EQ(widened->pixel(x, y)[2], rgb.pixel(x, y)[2]);
      EXPECT_EQ(widened->pixel(x, y)[3], 255);
    }
  }
}

TEST(PngCodec, BadInputIsRefusedWithoutACrash) {
  ScratchDir dir;
  testing_support::LogCapture log;
  std::vector<uint8_t> truncated = engine::encodePng(noise(16, 16, 3, 1));
  truncated.resize(truncated.size() / 2);
  EXPECT_FALSE(engine::decodePng(truncated));
  EXPECT_FALSE(engine::decodePng({}));
  EXPECT_FALSE(engine::decodePng({'n', 'o', 't', ' ', 'p', 'n', 'g'}));
  EXPECT_FALSE(engine::loadPng(dir / "missing.png"));
  EXPECT_FALSE(engine::decodePng(kForeignPng, 2));
  EXPECT_TRUE(engine::encodePng(Image()).empty());
  EXPECT_TRUE(Image(2, 2, 5).empty());
  EXPECT_TRUE(Image(-1, 2, 3).empty());
  EXPECT_FALSE(engine::savePng(Image(), dir / "empty.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
  EXPECT_GE(log.count(engine::log::Level::Error), 8);
}

}  // namespace
