#pragma once
// Pictures by resource path, rasterised on the CPU at the pixel size they are drawn at.
//
// "MainGame/sugar/sugar1" is <sprites>/MainGame/sugar/sugar1.svg, else .png. An SVG's size (the
// viewBox, in design px) is kept once known; the parsed document (librsvg) is kept only for the
// kParsedKept pictures rasterised last (a day's every document held at once is ~13 MB), and each
// rasterisation renders the document into a cairo ARGB32 surface. Cairo's
// pixels are premultiplied by alpha, native-endian 0xAARRGGBB words: SDL's ARGB8888.
// A missing or broken picture gives nothing and is logged once per path.
//
// With a RasterStore the pixels are also kept between runs (see DiskRasterStore), keyed by the
// file's modification time and length and the pixel size, so a second start rasterises nothing.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/CacheFolderCap.h"

namespace engine {

// Premultiplied 0xAARRGGBB pixels, rows top to bottom without padding.
struct RasterImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// What a rasterisation is cached under.
struct RasterKey {
  std::string path;        // resource path
  int64_t modified = 0;    // the file's modification time (ns since the epoch)
  uint64_t bytes = 0;      // the file's length
  int width = 0, height = 0;
  // A part of the picture only: the rectangle (x, y, partWidth × partHeight) of the width ×
  // height rasterisation; partWidth 0 is the whole picture.
  int x = 0, y = 0, partWidth = 0, partHeight = 0;
};

// Keeps rasterised pictures between runs, and pictures' sizes (keyed with width and height 0),
// so that a second start need not even parse a picture whose rasterisations it has.
class RasterStore {
 public:
  virtual ~RasterStore() = default;
  virtual std::optional<RasterImage> load(const RasterKey& key) = 0;
  // Whether load may find the key (cheaper than loading; a false "yes" only costs a miss).
  virtual bool has(const RasterKey&) const { return false; }
  virtual void store(const RasterKey& key, const RasterImage& image) = 0;
  virtual std::optional<Vec2> loadSize(const RasterKey& file) = 0;
  virtual void storeSize(const RasterKey& file, Vec2 size) = 0;
};

// One file per rasterisation in a folder (the XDG cache's "sprites"): a small header that repeats
// the key, then the pixels. A file that does not match its key is ignored and rewritten. The
// folder keeps within `capBytes` (CacheFolderCap: the pictures used longest ago go first), so a
// window resized for days does not fill the disk with sizes it no longer draws; a write that
// fails (a full disk) leaves no partial file, is said once, and the store stops writing.
class DiskRasterStore final : public RasterStore {
 public:
  // A day at one screen size rasterises about 130 MB: two such fit.
  static constexpr std::uintmax_t kCapBytes = std::uintmax_t{256} << 20;
  explicit DiskRasterStore(std::filesystem::path folder, std::uintmax_t capBytes = kCapBytes)
      : folder_(folder), cap_(std::move(folder), capBytes) {}
  std::optional<RasterImage> load(const RasterKey& key) override;
  bool has(const RasterKey& key) const override;
  void store(const RasterKey& key, const RasterImage& image) override;
  std::optional<Vec2> loadSize(const RasterKey& file) override;
  void storeSize(const RasterKey& file, Vec2 size) override;
  std::filesystem::path fileFor(const RasterKey& key) const;

 private:
  bool read(const RasterKey& key, void* payload, size_t bytes);
  void write(const RasterKey& key, const void* payload, size_t bytes);

  std::filesystem::path folder_;
  CacheFolderCap cap_;
  bool failed_ = false;  // stop trying after the folder turned out unwritable
};

class RasterWorkers;

class SvgRasterizer {
 public:
  explicit SvgRasterizer(std::filesystem::path spritesRoot);
  ~SvgRasterizer();
  SvgRasterizer(const SvgRasterizer&) = delete;
  SvgRasterizer& operator=(const SvgRasterizer&) = delete;

  // The picture's size in design px (an SVG's viewBox, else its width and height; a PNG's
  // pixels); nullopt, logged once, when it is missing or broken.
  std::optional<Vec2> size(const std::string& path);
  // The picture rendered to fill width × height pixels; nullopt when missing or too large.
  std::optional<RasterImage> rasterize(const std::string& path, int width, int height);
  // Only the rectangle (x, y, partWidth × partHeight) of that rasterisation (a picture drawn
  // larger than the screen needs only what shows); nullopt also when the part lies outside it.
  std::optional<RasterImage> rasterizePart(const std::string& path, int width, int height, int x, int y, int partWidth,
                                           int partHeight);

  // Working ahead: the rasterisation rasterizePart(path, width, height, x, y, partWidth,
  // partHeight) will ask for is started now on a worker thread, and that call takes it (the same
  // pixels: the same document rendered the same way, in a handle of the worker's own). Only with
  // workers, for SVGs whose rasterisation the store lacks; what no call took goes with
  // dropPrefetched (at a frame's end). The SVGs have no text: text would go through fonts shared
  // between threads.
  void prefetchPart(const std::string& path, int width, int height, int x, int y, int partWidth, int partHeight);
  void dropPrefetched();
  // Rasterises ahead on `threads` worker threads (0: none, everything in line), with at most
  // `aheadBytes` of pixels made ahead and not yet taken at once.
  void setWorkers(int threads, size_t aheadBytes = kAheadBytes);
  static constexpr size_t kAheadBytes = size_t{8} << 20;
  // The workers, when set (tests, measurements).
  const RasterWorkers* workers() const { return workers_.get(); }
  // How many of the rendered rasterisations were made ahead by the workers.
  int madeAhead() const { return madeAhead_; }

  void setStore(std::unique_ptr<RasterStore> store) { store_ = std::move(store); }
  // How many rasterisations really rendered (not from the store) since start.
  int rendered() const { return rendered_; }

  // Largest side rasterised, px.
  static constexpr int kMaxSide = 8192;
  // Parsed SVG documents kept for the next rasterisation at another size.
  static constexpr int kParsedKept = 8;
  // How many SVG documents are parsed and held now.
  int parsedHeld() const { return parsedHeld_; }

 private:
  struct Source;
  Source* source(const std::string& path);
  static RasterKey keyOf(const std::string& path, const Source& s, int width, int height, int x, int y, int partWidth,
                         int partHeight);
  // A rasterisation made (here or by a worker): counted, kept in the store.
  RasterImage finished(Source& s, const RasterKey& key, RasterImage image);
  bool parse(const std::string& path, Source& source);
  // Lets go of the documents rasterised longest ago beyond kParsedKept.
  void forgetOldDocuments();
  // Lets go of one parsed document (its size stays known).
  void forget(Source& src);

  std::filesystem::path root_;
  std::unordered_map<std::string, std::unique_ptr<Source>> sources_;  // null entries: missing
  std::unique_ptr<RasterStore> store_;
  std::unique_ptr<RasterWorkers> workers_;  // declared last of the pictures' state: stopped first
  int rendered_ = 0;
  int madeAhead_ = 0;
  int parsedHeld_ = 0;
  uint64_t uses_ = 0;
};

// Picture sizes for a backend that draws nothing (NullRenderBackend's lookup in headless runs),
// so that layout and screen rectangles still know how big sprites are. With a raster cache
// folder the sizes come from it where it has them, without parsing the SVGs.
std::function<std::optional<Vec2>(const std::string& picture)> pictureSizes(
    std::filesystem::path spritesRoot, std::optional<std::filesystem::path> rasterCache = std::nullopt);

}  // namespace engine
