#pragma once
// The largest screen the game is asked to draw, from the command line or a script: a side beyond
// 8192 pixels, or more pixels than an 8K screen, is a typo, and its picture buffers alone would
// take gigabytes.
namespace app {

inline constexpr long long kMinWindowSide = 64;
inline constexpr long long kMaxScreenSide = 8192;
inline constexpr long long kMaxScreenPixels = 7680LL * 4320;

inline bool screenFits(long long w, long long h) {
  return w >= 1 && h >= 1 && w <= kMaxScreenSide && h <= kMaxScreenSide && w * h <= kMaxScreenPixels;
}

}  // namespace app
