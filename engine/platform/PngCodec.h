#pragma once
// PNG files from and to `Image`, through libpng.
//
// Pixels come back exactly as saved (straight alpha), except that fully transparent ones come
// back as transparent black. Files are written at zlib's fastest level: records and photos are
// saved while the game runs. Ask the loader for the channels you need.
//
//   engine::savePng(shot, cacheDir / "photo.png");
//   if (auto picture = engine::loadPng(path)) use(*picture);
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "engine/platform/Image.h"

namespace engine {

// The PNG bytes of `image`; empty when the image is empty or libpng fails (logged).
std::vector<uint8_t> encodePng(const Image& image);

// Fills `count` rows of the picture from row `top` on into `rows` (count × width × channels
// bytes, no padding); false when they cannot be had.
using RowBands = std::function<bool(int top, int count, uint8_t* rows)>;
// The PNG bytes of a width × height picture of `channels` (3 or 4) asked for a band of rows at a
// time, so that the whole picture need never be in memory (a screen capture read back from the
// renderer a band at a time). The same bytes as encodePng of the same pixels; empty when the
// size is empty, a band cannot be had or libpng fails (logged).
std::vector<uint8_t> encodePng(int width, int height, int channels, const RowBands& bands);
// The image in the PNG bytes `png`; nullopt when they are not a PNG libpng can read or the
// picture is over 32767 px a side or 8192 × 8192 px in all (logged).
// `channels` 0 keeps the file's (3 without alpha, 4 with), 3 drops alpha, 4 adds opaque alpha.
std::optional<Image> decodePng(const std::vector<uint8_t>& png, int channels = 0);

// Writes `image` to `path` atomically (see AtomicFile.h); false on failure (logged).
bool savePng(const Image& image, const std::filesystem::path& path);
// Writes PNG bytes from encodePng to `path` the same way; false for empty bytes.
bool savePngBytes(const std::vector<uint8_t>& png, const std::filesystem::path& path);
// Reads the PNG at `path` (`channels` as for decodePng); nullopt when missing or unreadable (logged).
std::optional<Image> loadPng(const std::filesystem::path& path, int channels = 0);

}  // namespace engine
