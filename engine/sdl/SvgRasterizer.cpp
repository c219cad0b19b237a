#include "engine/sdl/SvgRasterizer.h"

#include <cairo.h>
// The web build has no librsvg: its pictures are rasterised to PNG when the game is built.
#if __has_include(<librsvg/rsvg.h>)
#include <librsvg/rsvg.h>
#define SUGAR_SVG_PICTURES 1
#else
#define SUGAR_SVG_PICTURES 0
using RsvgHandle = void;
#endif

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/ContentLibrary.h"
#include "engine/sdl/RasterWorkers.h"

namespace engine {

// --- sources --------------------------------------------------------------------------------

struct SvgRasterizer::Source {
  std::filesystem::path file;
  bool isSvg = true;
  bool parsed = false;  // a size from the store leaves parsing to the first rasterisation
  RsvgHandle* svg = nullptr;
  uint64_t lastUse = 0;  // when the document last rasterised
  cairo_surface_t* png = nullptr;
  Vec2 size;
  int64_t modified = 0;
  uint64_t bytes = 0;
  ~Source() {
#if SUGAR_SVG_PICTURES
    if (svg) g_object_unref(svg);
#endif
    if (png) cairo_surface_destroy(png);
  }
};

SvgRasterizer::SvgRasterizer(std::filesystem::path spritesRoot) : root_(std::move(spritesRoot)) {}
SvgRasterizer::~SvgRasterizer() = default;

namespace {
bool fileFacts(const std::filesystem::path& file, int64_t& modified, uint64_t& bytes) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return false;
  const auto time = std::filesystem::last_write_time(file, ec);
  if (ec) return false;
  bytes = size;
  modified = static_cast<int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count());
  return true;
}

#if SUGAR_SVG_PICTURES
// The SVG's size in design px: its viewBox when it has one.
std::optional<Vec2> svgSize(RsvgHandle* handle) {
  gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
  RsvgLength width{}, height{};
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
  if (hasViewBox && viewBox.width > 0 && viewBox.height > 0)
    return Vec2{static_cast<float>(viewBox.width), static_cast<float>(viewBox.height)};
  double w = 0, h = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0)
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
  return std::nullopt;
}
#endif
}  // namespace

namespace {
// A cairo surface that draws straight into the pixels of `image` (made partWidth × partHeight):
// rows of width × 4 bytes are a valid ARGB32 stride, so a large picture never exists twice in
// memory. Null when cairo cannot make it.
cairo_surface_t* surfaceFor(RasterImage& image, int partWidth, int partHeight) {
  image.width = partWidth;
  image.height = partHeight;
  image.pixels.assign(static_cast<size_t>(partWidth) * static_cast<size_t>(partHeight), 0);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(image.pixels.data()), CAIRO_FORMAT_ARGB32, partWidth, partHeight, partWidth * 4);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_destroy(surface);
  image = {};
  return nullptr;
}

#if SUGAR_SVG_PICTURES
// The part (x, y, partWidth × partHeight) of the document rendered at width × height, its
// viewBox (`size`) filling the whole (the surface has the viewBox's aspect, give or take the
// rounding to whole pixels, which stretches by under a pixel). Touches nothing but `handle`, so
// threads may each render their own. nullopt with why in `error`.
std::optional<RasterImage> renderSvg(RsvgHandle* handle, Vec2 size, int width, int height, int x, int y, int partWidth,
                                     int partHeight, std::string& error) {
  RasterImage image;
  cairo_surface_t* surface = surfaceFor(image, partWidth, partHeight);
  if (!surface) {
    error = "cannot make a " + std::to_string(partWidth) + "x" + std::to_string(partHeight) + " surface";
    return std::nullopt;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, -x, -y);
  cairo_scale(cr, width / static_cast<double>(size.x), height / static_cast<double>(size.y));
  RsvgRectangle viewport{0, 0, size.x, size.y};
  GError* problem = nullptr;
  const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &problem);
  if (!ok) error = std::string("cannot draw: ") + (problem ? problem->message : "?");
  if (problem) g_error_free(problem);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  if (!ok) return std::nullopt;
  return image;
}
#endif

std::string keyText(const RasterKey& k) {
  std::string text = k.path + "|" + std::to_string(k.modified) + "|" + std::to_string(k.bytes) + "|" +
                     std::to_string(k.width) + "x" + std::to_string(k.height);
  if (k.partWidth > 0)
    text += "|" + std::to_string(k.x) + "," + std::to_string(k.y) + "+" + std::to_string(k.partWidth) + "x" +
            std::to_string(k.partHeight);
  return text;
}
}  // namespace

bool SvgRasterizer::parse(const std::string& path, Source& src) {
  src.parsed = true;
  const std::string key = "sprite:" + path;
#if SUGAR_SVG_PICTURES
  if (src.isSvg) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(src.file.c_str(), &error);
    if (!handle) {
      log::errorOnce(key, "sprite", "broken picture " + src.file.string() + ": " + (error ? error->message : "?"));
      if (error) g_error_free(error);
      return false;
    }
    auto s = svgSize(handle);
    if (!s) {
      g_object_unref(handle);
      log::errorOnce(key, "sprite", "picture without a size: " + src.file.string());
      return false;
    }
    src.svg = handle;
    src.size = *s;
    ++parsedHeld_;
    return true;
  }
#endif
  cairo_surface_t* png = cairo_image_surface_create_from_png(src.file.c_str());
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(png);
    log::errorOnce(key, "sprite", "broken picture " + src.file.string());
    return false;
  }
  src.png = png;
  src.size = {static_cast<float>(cairo_image_surface_get_width(png)), static_cast<float>(cairo_image_surface_get_height(png))};
  return true;
}

SvgRasterizer::Source* SvgRasterizer::source(const std::string& path) {
  if (auto it = sources_.find(path); it != sources_.end()) return it->second.get();
  std::unique_ptr<Source> src;
  if (!ContentLibrary::isSafeName(path) || path.find("..") != std::string::npos) {
    log::errorOnce("sprite:" + path, "sprite", "not a picture path: '" + path + "'");
  } else {
    src = std::make_unique<Source>();
    src->file = root_ / (path + ".svg");
    std::error_code ec;
    if (!SUGAR_SVG_PICTURES || !std::filesystem::is_regular_file(src->file, ec)) {
      src->file = root_ / (path + ".png");
      src->isSvg = false;
    }
    if (!fileFacts(src->file, src->modified, src->bytes)) {
      log::errorOnce("sprite:" + path, "sprite",
                     "missing picture " + path + " (no " + (root_ / (path + ".svg")).string() + ")");
      src.reset();
    } else {
      const RasterKey fileKey{path, src->modified, src->bytes, 0, 0};
      std::optional<Vec2> known = store_ ? store_->loadSize(fileKey) : std::nullopt;
      if (known) {
        src->size = *known;
      } else if (!parse(path, *src)) {
        src.reset();
      } else {
        if (store_) store_->storeSize(fileKey, src->size);
        // Workers parse documents of their own: this one was wanted for its size only.
        if (workers_) forget(*src);
      }
    }
  }
  Source* raw = src.get();
  sources_.emplace(path, std::move(src));
  return raw;
}

std::optional<Vec2> SvgRasterizer::size(const std::string& path) {
  Source* s = source(path);
  if (!s) return std::nullopt;
  return s->size;
}

RasterKey SvgRasterizer::keyOf(const std::string& path, const Source& s, int width, int height, int x, int y,
                               int partWidth, int partHeight) {
  if (partWidth == width && partHeight == height) return {path, s.modified, s.bytes, width, height};
  return {path, s.modified, s.bytes, width, height, x, y, partWidth, partHeight};
}

void SvgRasterizer::setWorkers(int threads, size_t aheadBytes) {
#if SUGAR_SVG_PICTURES
  workers_.reset();
  if (threads > 0) workers_ = std::make_unique<RasterWorkers>(threads, aheadBytes);
#else
  (void)threads;
  (void)aheadBytes;
#endif
}

void SvgRasterizer::prefetchPart(const std::string& path, int width, int height, int x, int y, int partWidth,
                                 int partHeight) {
#if SUGAR_SVG_PICTURES
  if (!workers_) return;
  Source* s = source(path);
  if (!s || !s->isSvg || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
  if (partWidth <= 0 || partHeight <= 0 || x < 0 || y < 0 || x + partWidth > width || y + partHeight > height) return;
  const RasterKey key = keyOf(path, *s, width, height, x, y, partWidth, partHeight);
  if (store_ && store_->has(key)) return;  // read in line: a file is quicker than a worker's parse
  const size_t bytes = static_cast<size_t>(partWidth) * static_cast<size_t>(partHeight) * 4;
  // The worker parses a document of its own: a handle is used by one thread only.
  workers_->add(keyText(key), bytes,
                [file = s->file, size = s->size, width, height, x, y, partWidth, partHeight]() -> std::optional<RasterImage> {
                  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), nullptr);
                  if (!handle) return std::nullopt;
                  std::string error;
                  std::optional<RasterImage> image = renderSvg(handle, size, width, height, x, y, partWidth, partHeight, error);
                  g_object_unref(handle);
                  return image;
                });
#else
  (void)path, (void)width, (void)height, (void)x, (void)y, (void)partWidth, (void)partHeight;
#endif
}

void SvgRasterizer::dropPrefetched() {
  if (workers_) workers_->clear();
}

std::optional<RasterImage> SvgRasterizer::rasterize(const std::string& path, int width, int height) {
  return rasterizePart(path, width, height, 0, 0, width, height);
}

std::optional<RasterImage> SvgRasterizer::rasterizePart(const std::string& path, int width, int height, int x, int y,
                                                        int partWidth, int partHeight) {
  Source* s = source(path);
  if (!s || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  if (partWidth <= 0 || partHeight <= 0 || x < 0 || y < 0 || x + partWidth > width || y + partHeight > height)
    return std::nullopt;
  const RasterKey key = keyOf(path, *s, width, height, x, y, partWidth, partHeight);
  if (workers_)
    if (std::optional<RasterImage> made = workers_->take(keyText(key))) {
      ++madeAhead_;
      return finished(*s, key, std::move(*made));
    }
  if (store_)
    if (auto cached = store_->load(key)) return cached;
  if (!s->parsed && !parse(path, *s)) return std::nullopt;
  if (!s->svg && !s->png) return std::nullopt;

  if (s->svg) {
#if SUGAR_SVG_PICTURES
    std::string error;
    std::optional<RasterImage> image = renderSvg(s->svg, s->size, width, height, x, y, partWidth, partHeight, error);
    if (!image) {
      log::errorOnce("raster:" + path, "sprite", error);
      return std::nullopt;
    }
    return finished(*s, key, std::move(*image));
#endif
  }
  RasterImage image;
  cairo_surface_t* surface = surfaceFor(image, partWidth, partHeight);
  if (!surface) {
    log::errorOnce("raster:" + path, "sprite", "cannot make a " + std::to_string(partWidth) + "x" +
                                                   std::to_string(partHeight) + " surface for " + path);
    return std::nullopt;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, -x, -y);
  cairo_scale(cr, width / static_cast<double>(s->size.x), height / static_cast<double>(s->size.y));
  cairo_set_source_surface(cr, s->png, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  return finished(*s, key, std::move(image));
}

RasterImage SvgRasterizer::finished(Source& s, const RasterKey& key, RasterImage image) {
  ++rendered_;
  if (s.svg) {
    s.lastUse = ++uses_;
    forgetOldDocuments();
  }
  if (store_) store_->store(key, image);
  return image;
}

void SvgRasterizer::forgetOldDocuments() {
  while (parsedHeld_ > kParsedKept) {
    Source* oldest = nullptr;
    for (auto& [path, src] : sources_)
      if (src && src->svg && (!oldest || src->lastUse < oldest->lastUse)) oldest = src.get();
    if (!oldest) return;
    forget(*oldest);
  }
}

void SvgRasterizer::forget(Source& src) {
  if (!src.svg) return;
#if SUGAR_SVG_PICTURES
  g_object_unref(src.svg);
#endif
  src.svg = nullptr;
  src.parsed = false;  // parsed again when next rasterised; its size stays known
  --parsedHeld_;
}

// --- the disk store -----------------------------------------------------------------------

namespace {
constexpr uint32_t kMagic = 0x53535231;  // "SSR1"

uint64_t fnv1a(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}
}  // namespace

bool DiskRasterStore::has(const RasterKey& key) const {
  std::error_code ec;
  return std::filesystem::exists(fileFor(key), ec);
}

std::filesystem::path DiskRasterStore::fileFor(const RasterKey& key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.raw", static_cast<unsigned long long>(fnv1a(keyText(key))));
  return folder_ / name;
}

bool DiskRasterStore::read(const RasterKey& key, void* payload, size_t bytes) {
  std::ifstream in(fileFor(key), std::ios::binary);
  if (!in) return false;
  const std::string text = keyText(key);
  uint32_t header[3] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  if (!in || header[0] != kMagic || header[1] != text.size() || header[2] != bytes) return false;
  std::string stored(text.size(), '\0');
  in.read(stored.data(), static_cast<std::streamsize>(stored.size()));
  if (!in || stored != text) return false;
  in.read(static_cast<char*>(payload), static_cast<std::streamsize>(bytes));
  if (!in) return false;
  cap_.used(fileFor(key));
  return true;
}

void DiskRasterStore::write(const RasterKey& key, const void* payload, size_t bytes) {
  if (failed_) return;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::filesystem::path file = fileFor(key);
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const std::string text = keyText(key);
    const uint32_t header[3] = {kMagic, static_cast<uint32_t>(text.size()), static_cast<uint32_t>(bytes)};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.write(static_cast<const char*>(payload), static_cast<std::streamsize>(bytes));
    out.flush();  // a full disk shows here, not in the closing that follows
    if (!out) {
      failed_ = true;
      log::warning("sprite", "cannot keep rasterised pictures in " + folder_.string());
      out.close();
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  // A cache: a rename is enough, no fsync; a torn file fails its header check and is redone.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return;
  }
  cap_.added(file);
}

std::optional<RasterImage> DiskRasterStore::load(const RasterKey& key) {
  RasterImage image;
  image.width = key.partWidth > 0 ? key.partWidth : key.width;
  image.height = key.partWidth > 0 ? key.partHeight : key.height;
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  if (!read(key, image.pixels.data(), image.pixels.size() * 4)) return std::nullopt;
  return image;
}

void DiskRasterStore::store(const RasterKey& key, const RasterImage& image) {
  write(key, image.pixels.data(), image.pixels.size() * 4);
}

std::optional<Vec2> DiskRasterStore::loadSize(const RasterKey& file) {
  float size[2] = {};
  if (!read(file, size, sizeof size) || !(size[0] > 0) || !(size[1] > 0)) return std::nullopt;
  return Vec2{size[0], size[1]};
}

void DiskRasterStore::storeSize(const RasterKey& file, Vec2 s) {
  const float size[2] = {s.x, s.y};
  write(file, size, sizeof size);
}

std::function<std::optional<Vec2>(const std::string&)> pictureSizes(std::filesystem::path spritesRoot,
                                                                  std::optional<std::filesystem::path> rasterCache) {
  auto rasterizer = std::make_shared<SvgRasterizer>(std::move(spritesRoot));
  if (rasterCache) rasterizer->setStore(std::make_unique<DiskRasterStore>(*rasterCache));
  return [rasterizer](const std::string& picture) { return rasterizer->size(picture); };
}

}  // namespace engine
