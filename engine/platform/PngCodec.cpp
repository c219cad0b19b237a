#include "engine/platform/PngCodec.h"

#include <cairo.h>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

constexpr const char* kArea = "png";

// Cairo's image formats hold one native-endian 32-bit word per pixel: A (or unused) in the top
// byte, then R, G, B. Reading words rather than bytes keeps this right on any byte order.
uint32_t readWord(const unsigned char* p) {
  uint32_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

void writeWord(unsigned char* p, uint32_t word) { std::memcpy(p, &word, sizeof word); }

// The rounding cairo itself uses, so that save → load is as exact as premultiplying allows.
uint8_t premultiply(uint8_t c, uint8_t a) { return static_cast<uint8_t>((c * a + 127) / 255); }
uint8_t unpremultiply(uint32_t c, uint32_t a) {
  const uint32_t v = (c * 255 + a / 2) / a;
  return static_cast<uint8_t>(v > 255 ? 255 : v);
}

struct ReadCursor {
  const std::vector<uint8_t>* bytes;
  size_t offset;
};

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* cursor = static_cast<ReadCursor*>(closure);
  if (cursor->bytes->size() - cursor->offset < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, cursor->bytes->data() + cursor->offset, length);
  cursor->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<uint8_t> encodePng(const Image& image) {
  if (image.empty()) {
    log::error(kArea, "cannot encode an empty image");
    return {};
  }
  const bool alpha = image.channels() == 4;
  const cairo_format_t format = alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
  const int stride = cairo_format_stride_for_width(format, image.width());
  if (stride < 0) {
    log::error(kArea, "image too wide to encode: " + std::to_string(image.width()));
    return {};
  }
  // uint32_t storage gives the 4-byte alignment cairo expects of its rows.
  std::vector<uint32_t> words(static_cast<size_t>(stride) / 4 * static_cast<size_t>(image.height()));
  auto* data = reinterpret_cast<unsigned char*>(words.data());
  for (int y = 0; y < image.height(); ++y) {
    const uint8_t* src = image.row(y);
    unsigned char* dst = data + static_cast<size_t>(y) * static_cast<size_t>(stride);
    for (int x = 0; x < image.width(); ++x, src += image.channels(), dst += 4) {
      const uint8_t a = alpha ? src[3] : 255;
      const uint32_t word = (uint32_t{a} << 24) | (uint32_t{premultiply(src[0], a)} << 16) |
                            (uint32_t{premultiply(src[1], a)} << 8) | premultiply(src[2], a);
      writeWord(dst, word);
    }
  }
  std::vector<uint8_t> png;
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(data, format, image.width(), image.height(), stride);
  cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png_stream(surface, appendBytes, &png);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    log::error(kArea, std::string("cannot encode PNG: ") + cairo_status_to_string(status));
    return {};
  }
  return png;
}

std::optional<Image> decodePng(const std::vector<uint8_t>& png, int channels) {
  if (channels != 0 && channels != 3 && channels != 4) {
    log::error(kArea, "cannot decode to " + std::to_string(channels) + " channels");
    return std::nullopt;
  }
  ReadCursor cursor{&png, 0};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readBytes, &cursor);
  const cairo_status_t status = cairo_surface_status(surface);
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (status != CAIRO_STATUS_SUCCESS || (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)) {
    log::error(kArea, std::string("cannot decode PNG: ") +
                          (status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status)
                                                          : "unsupported pixel format"));
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  cairo_surface_flush(surface);
  const bool alpha = format == CAIRO_FORMAT_ARGB32;
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  Image image(width, height, channels != 0 ? channels : alpha ? 4 : 3);
  for (int y = 0; y < height; ++y) {
    const unsigned char* src = data + static_cast<size_t>(y) * static_cast<size_t>(stride);
    uint8_t* dst = image.row(y);
    for (int x = 0; x < width; ++x, src += 4, dst += image.channels()) {
      const uint32_t word = readWord(src);
      const uint32_t a = alpha ? word >> 24 : 255;
      const uint32_t r = (word >> 16) & 0xff, g = (word >> 8) & 0xff, b = word & 0xff;
      if (a == 0) {
        dst[0] = dst[1] = dst[2] = 0;
      } else {
        dst[0] = unpremultiply(r, a);
        dst[1] = unpremultiply(g, a);
        dst[2] = unpremultiply(b, a);
      }
      if (image.channels() == 4) dst[3] = static_cast<uint8_t>(a);
    }
  }
  cairo_surface_destroy(surface);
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
