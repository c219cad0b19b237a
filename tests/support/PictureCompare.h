#pragma once
// Pictures held against references: both are shrunk (a box average, so a sprite's small
// anti-aliasing wobble melts away while a moved or missing sprite still shows as a patch) and
// their channels rounded to 16 levels (the references compress to a third), then compared pixel
// by pixel with a threshold, and the share of pixels over it decides.
#include <algorithm>
#include <cstdlib>

#include "engine/platform/Image.h"

namespace support {

struct PictureTolerance {
  int shrink = 4;             // the references are this many times smaller on each side
  int levelStep = 16;         // channels are rounded down to multiples of this
  int pixelThreshold = 32;    // a pixel differs when one channel differs by more (of 255)
  double maxShare = 0.0003;   // the picture differs when more than this share of its pixels do
};

// RGB, `factor` times smaller on each side (the last part-blocks are averaged as far as they go).
inline engine::Image shrinkPicture(const engine::Image& in, int factor) {
  const int w = std::max(1, (in.width() + factor - 1) / factor), h = std::max(1, (in.height() + factor - 1) / factor);
  engine::Image out(w, h, 3);
  if (in.empty()) return out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sum[3] = {0, 0, 0}, n = 0;
      for (int yy = y * factor; yy < std::min(in.height(), (y + 1) * factor); ++yy)
        for (int xx = x * factor; xx < std::min(in.width(), (x + 1) * factor); ++xx, ++n)
          for (int c = 0; c < 3; ++c) sum[c] += in.pixel(xx, yy)[c];
      for (int c = 0; c < 3; ++c) out.pixel(x, y)[c] = static_cast<uint8_t>((sum[c] + n / 2) / std::max(n, 1));
    }
  return out;
}

// A picture as references hold it: shrunk, its channels on `levelStep` levels.
inline engine::Image referencePicture(const engine::Image& in, int shrink, int levelStep) {
  engine::Image out = shrinkPicture(in, shrink);
  for (auto& b : out.bytes()) b = static_cast<uint8_t>(b / levelStep * levelStep);
  return out;
}

struct PictureDifference {
  long differing = 0;  // pixels over the threshold (all of them when the sizes differ)
  long total = 0;
  bool sameSize = true;
  engine::Image picture;  // the new picture greyed, its differing pixels magenta
  double share() const { return total ? static_cast<double>(differing) / static_cast<double>(total) : 0; }
};

// Compares two shrunk pictures (RGB).
inline PictureDifference comparePictures(const engine::Image& reference, const engine::Image& now,
                                         const PictureTolerance& tolerance = {}) {
  PictureDifference d;
  d.total = static_cast<long>(now.width()) * now.height();
  d.picture = engine::Image(now.width(), now.height(), 3);
  d.sameSize = reference.width() == now.width() && reference.height() == now.height();
  for (int y = 0; y < now.height(); ++y)
    for (int x = 0; x < now.width(); ++x) {
      const uint8_t* p = now.pixel(x, y);
      bool differs = !d.sameSize;
      if (!differs)
        for (int c = 0; c < 3; ++c) differs |= std::abs(p[c] - reference.pixel(x, y)[c]) > tolerance.pixelThreshold;
      uint8_t* out = d.picture.pixel(x, y);
      const uint8_t grey = static_cast<uint8_t>(128 + (p[0] + p[1] + p[2]) / 12);
      out[0] = differs ? 255 : grey;
      out[1] = differs ? 0 : grey;
      out[2] = differs ? 255 : grey;
      d.differing += differs;
    }
  return d;
}

inline bool picturesMatch(const PictureDifference& d, const PictureTolerance& tolerance = {}) {
  return d.sameSize && d.share() <= tolerance.maxShare;
}

}  // namespace support
