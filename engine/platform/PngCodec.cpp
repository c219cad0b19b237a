#include "engine/platform/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

constexpr const char* kArea = "png";
// What the decoder accepts: the sides cairo took before, and no more pixels than a 8192 × 8192
// picture, so a forged header cannot ask for gigabytes.
constexpr png_uint_32 kMaxSide = 32767;
constexpr size_t kMaxPixels = size_t{8192} * 8192;

struct Writer {
  std::vector<uint8_t> bytes;
  std::string error;
};

void appendBytes(png_structp png, png_bytep data, size_t length) {
  auto* w = static_cast<Writer*>(png_get_io_ptr(png));
  w->bytes.insert(w->bytes.end(), data, data + length);
}

void noFlush(png_structp) {}

[[noreturn]] void failWrite(png_structp png, png_const_charp message) {
  static_cast<Writer*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp: nothing here lives across it but the structs it frees.
bool writeRows(const png_const_bytep* rows, png_uint_32 width, png_uint_32 height, bool alpha, Writer& writer) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writer, failWrite, ignoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    writer.error = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &writer, appendBytes, noFlush);
  // Records and photos are written while the game runs: the fastest zlib level with the one
  // cheap filter that suits pictures (each byte less its left neighbour) is several times faster
  // than the default, for files about a third larger.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_set_rows(png, info, const_cast<png_bytepp>(rows));
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<uint8_t> encodePng(const Image& image) {
  if (image.empty()) {
    log::error(kArea, "cannot encode an empty image");
    return {};
  }
  const bool alpha = image.channels() == 4;
  // Fully transparent pixels are written as transparent black, whatever colour they held.
  Image cleared;
  const Image* source = &image;
  if (alpha) {
    cleared = image;
    for (int y = 0; y < cleared.height(); ++y) {
      uint8_t* p = cleared.row(y);
      for (int x = 0; x < cleared.width(); ++x, p += 4)
        if (p[3] == 0) p[0] = p[1] = p[2] = 0;
    }
    source = &cleared;
  }

  std::vector<png_const_bytep> rows(static_cast<size_t>(source->height()));
  for (int y = 0; y < source->height(); ++y) rows[static_cast<size_t>(y)] = source->row(y);
  Writer writer;
  if (!writeRows(rows.data(), static_cast<png_uint_32>(source->width()), static_cast<png_uint_32>(source->height()),
                 alpha, writer)) {
    log::error(kArea, "cannot encode PNG: " + writer.error);
    return {};
  }
  return std::move(writer.bytes);
}

std::optional<Image> decodePng(const std::vector<uint8_t>& bytes, int channels) {
  if (channels != 0 && channels != 3 && channels != 4) {
    log::error(kArea, "cannot decode to " + std::to_string(channels) + " channels");
    return std::nullopt;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  auto fail = [&](const std::string& why) -> std::optional<Image> {
    png_image_free(&png);
    log::error(kArea, "cannot decode PNG: " + why);
    return std::nullopt;
  };
  if (bytes.empty()) return fail("no bytes");
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return fail(png.message);
  if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide ||
      size_t{png.width} * png.height > kMaxPixels)
    return fail("a picture of " + std::to_string(png.width) + "x" + std::to_string(png.height) + " is too large");
  const bool fileAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // Always read straight RGBA: asking libpng for RGB would blend the alpha away onto black.
  png.format = PNG_FORMAT_RGBA;
  const int width = static_cast<int>(png.width), height = static_cast<int>(png.height);
  Image rgba(width, height, 4);
  if (!png_image_finish_read(&png, nullptr, rgba.bytes().data(), static_cast<png_int_32>(rgba.rowBytes()), nullptr))
    return fail(png.message);
  png_image_free(&png);

  const int out = channels != 0 ? channels : fileAlpha ? 4 : 3;
  Image image(width, height, out);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = rgba.row(y);
    uint8_t* dst = image.row(y);
    for (int x = 0; x < width; ++x, src += 4, dst += out) {
      const bool clear = src[3] == 0;  // transparent reads as transparent black
      dst[0] = clear ? 0 : src[0];
      dst[1] = clear ? 0 : src[1];
      dst[2] = clear ? 0 : src[2];
      if (out == 4) dst[3] = src[3];
    }
  }
  return image;
}

bool savePng(const Image& image, const std::filesystem::path& path) {
  const std::vector<uint8_t> png = encodePng(image);
  if (png.empty()) return false;
  return writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

std::optional<Image> loadPng(const std::filesystem::path& path, int channels) {
  const std::optional<std::string> bytes = readWholeFile(path);
  if (!bytes) {
    log::error(kArea, "cannot read " + path.string());
    return std::nullopt;
  }
  std::optional<Image> image = decodePng(std::vector<uint8_t>(bytes->begin(), bytes->end()), channels);
  if (!image) log::error(kArea, "not a readable PNG: " + path.string());
  return image;
}

}  // namespace engine
