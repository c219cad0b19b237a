#pragma once
// A picture in memory: 8-bit RGB or RGBA, rows top to bottom, no padding between rows, colour
// not premultiplied by alpha. Screen captures and photos pass through it on their way to PNG.
//
//   engine::Image shot(width, height, 4);
//   std::memcpy(shot.row(y), src, shot.rowBytes());
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Image {
 public:
  // An empty image (0 × 0).
  Image() = default;
  // A black (and, with 4 channels, fully transparent) image. Sizes that are negative, or
  // channels other than 3 and 4, make an empty image (logged).
  Image(int width, int height, int channels);

  int width() const { return width_; }
  int height() const { return height_; }
  // 3 for RGB, 4 for RGBA; 0 for an empty image.
  int channels() const { return channels_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  // Bytes in one row: width × channels.
  size_t rowBytes() const { return static_cast<size_t>(width_) * static_cast<size_t>(channels_); }

  // All pixels, rowBytes() × height bytes.
  std::vector<uint8_t>& bytes() { return bytes_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // The first byte of row `y` (0 = top); the caller keeps y in range.
  uint8_t* row(int y) { return bytes_.data() + static_cast<size_t>(y) * rowBytes(); }
  const uint8_t* row(int y) const { return bytes_.data() + static_cast<size_t>(y) * rowBytes(); }
  // The first channel of pixel (x, y); the caller keeps both in range.
  uint8_t* pixel(int x, int y) { return row(y) + static_cast<size_t>(x) * static_cast<size_t>(channels_); }
  const uint8_t* pixel(int x, int y) const {
    return row(y) + static_cast<size_t>(x) * static_cast<size_t>(channels_);
  }

  bool operator==(const Image&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  int channels_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
