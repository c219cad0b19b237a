#include "engine/platform/PngCodec.h"

#include <png.h>

#include <algorithm>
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

// Rows in bands of this many: a 1280-wide RGB band is 120 KB, where the whole picture is 7.4 MB.
constexpr int kBandRows = 32;

// A band from `bands`; one that throws cannot be had. Kept out of writeBands: a function that
// calls setjmp may hold nothing that unwinding would clean up (Emscripten's wasm exceptions
// refuse to build it), so not inlined there either.
[[gnu::noinline]] bool fillBand(const RowBands& bands, int top, int count, uint8_t* rows) noexcept {
  try {
    return bands(top, count, rows);
  } catch (...) {
    return false;
  }
}

// libpng reports errors by longjmp: nothing here lives across it but the structs it frees; the
// band (room for kBandRows rows) is the caller's.
bool writeBands(int width, int height, int channels, const RowBands& bands, uint8_t* band, Writer& writer) {
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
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
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int top = 0; top < height; top += kBandRows) {
    const int count = std::min(kBandRows, height - top);
    if (!fillBand(bands, top, count, band)) {
      writer.error = "the picture's rows could not be read";
      png_destroy_write_struct(&png, &info);
      return false;
    }
    if (channels == 4) {
      // Fully transparent pixels are written as transparent black, whatever colour they held.
      for (size_t i = 0; i < rowBytes * static_cast<size_t>(count); i += 4)
        if (band[i + 3] == 0) band[i] = band[i + 1] = band[i + 2] = 0;
    }
    for (int y = 0; y < count; ++y) png_write_row(png, band + static_cast<size_t>(y) * rowBytes);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<uint8_t> encodePng(int width, int height, int channels, const RowBands& bands) {
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) {
    log::error(kArea, "cannot encode an empty image");
    return {};
  }
  std::vector<uint8_t> band(static_cast<size_t>(width) * static_cast<size_t>(channels) *
                            static_cast<size_t>(std::min(kBandRows, height)));
  Writer writer;
  if (!writeBands(width, height, channels, bands, band.data(), writer)) {
    log::error(kArea, "cannot encode PNG: " + writer.error);
    return {};
  }
  return std::move(writer.bytes);
}

std::vector<uint8_t> encodePng(const Image& image) {
  return encodePng(image.width(), image.height(), image.channels(), [&image](int top, int count, uint8_t* rows) {
    std::memcpy(rows, image.row(top), image.rowBytes() * static_cast<size_t>(count));
    return true;
  });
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

bool savePng(const Image& image, const std::filesystem::path& path) { return savePngBytes(encodePng(image), path); }

bool savePngBytes(const std::vector<uint8_t>& png, const std::filesystem::path& path) {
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
