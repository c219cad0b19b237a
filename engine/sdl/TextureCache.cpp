#include "engine/sdl/TextureCache.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

SDL_BlendMode TextureCache::premultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

TextureCache::TextureCache(SDL_Renderer* renderer, SvgRasterizer& rasterizer)
    : renderer_(renderer), rasterizer_(rasterizer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
    maxSide_ = std::min({info.max_texture_width, info.max_texture_height, SvgRasterizer::kMaxSide});
  // Ask the renderer whether it blends premultiplied pictures.
  SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  premultiplied_ = probe && SDL_SetTextureBlendMode(probe, premultipliedBlend()) == 0;
  if (probe) SDL_DestroyTexture(probe);
  if (!premultiplied_) log::info("render", "renderer blends straight alpha only: pictures are converted");
}

TextureCache::~TextureCache() {
  for (auto& [name, p] : pictures_) {
    for (auto& [b, t] : p.buckets) release(t);
    for (PartTex& t : p.parts) release(t.tex);
  }
}

void TextureCache::release(Tex& tex) {
  if (tex.texture) SDL_DestroyTexture(tex.texture);
  tex.texture = nullptr;
  bytes_ -= tex.bytes;
  tex.bytes = 0;
}

void TextureCache::setBudget(size_t bytes) {
  budget_ = bytes;
  keepWithinBudget();
}

void TextureCache::keepWithinBudget(bool frameEnded, size_t incoming) {
  if (bytes_ + incoming <= budget_) return;
  // Oldest first among the pictures' textures that may go: mid-frame not those of the last frame
  // either unless the frame named its pictures (it may draw them yet, and a frame that outgrows
  // the budget must not rasterise the rest of itself again); at the frame's end all but its own.
  const long spared = frameEnded || named_ ? frame_ : frame_ - 1;
  struct Candidate {
    long lastUsed;
    Picture* picture;
    int bucket;
    size_t part;  // index into parts, or npos for a whole texture
  };
  std::vector<Candidate> old;
  for (auto& [name, p] : pictures_) {
    if (!name.empty() && name[0] == '@') continue;
    for (auto& [b, t] : p.buckets)
      if (t.texture && t.lastUsed < spared) old.push_back({t.lastUsed, &p, b, std::string::npos});
    for (size_t i = 0; i < p.parts.size(); ++i)
      if (p.parts[i].tex.texture && p.parts[i].tex.lastUsed < spared) old.push_back({p.parts[i].tex.lastUsed, &p, 0, i});
  }
  std::sort(old.begin(), old.end(), [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
  for (const Candidate& c : old) {
    if (bytes_ + incoming <= budget_) break;
    if (c.part != std::string::npos) {
      release(c.picture->parts[c.part].tex);  // the emptied parts leave below
      continue;
    }
    auto it = c.picture->buckets.find(c.bucket);
    release(it->second);
    c.picture->buckets.erase(it);
  }
  for (auto& [name, p] : pictures_) std::erase_if(p.parts, [](const PartTex& t) { return !t.tex.texture; });
}

int TextureCache::bucketOf(float px) {
  if (!(px > 1)) return 0;
  return static_cast<int>(std::ceil(std::log(px) / std::log(1.25) - 1e-4));
}

float TextureCache::bucketSize(int bucket) { return static_cast<float>(std::pow(1.25, bucket)); }

TextureCache::Picture& TextureCache::picture(const std::string& name) {
  auto it = pictures_.find(name);
  if (it == pictures_.end()) {
    it = pictures_.emplace(name, Picture{}).first;
    if (name.empty() || name[0] != '@') it->second.size = rasterizer_.size(name);
  }
  return it->second;
}

std::optional<Vec2> TextureCache::size(const std::string& name) { return picture(name).size; }

namespace {
char opaqueMark;  // the user data of an opaque texture
}  // namespace

bool TextureCache::opaque(SDL_Texture* texture) { return SDL_GetTextureUserData(texture) == &opaqueMark; }

SDL_Texture* TextureCache::upload(const RasterImage& image) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!t) {
    log::errorOnce("texture", "render", std::string("cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  if (premultiplied_) {
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, premultipliedBlend());
    if (std::all_of(image.pixels.begin(), image.pixels.end(), [](uint32_t p) { return p >> 24 == 255; }))
      SDL_SetTextureUserData(t, &opaqueMark);
  } else {
    std::vector<uint32_t> straight(image.pixels);
    for (uint32_t& p : straight) {
      const uint32_t a = p >> 24;
      if (a == 0 || a == 255) continue;
      auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      p = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
    SDL_UpdateTexture(t, nullptr, straight.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

int TextureCache::bucketFor(const std::string& name, const Picture& p, Vec2 drawn) const {
  if (p.flat == true) return kFlatBucket;
  if (name[0] == '@') return 0;
  // The drawn size's longer side in the picture's own proportions.
  const Vec2 vb = *p.size;
  const float k = std::max(drawn.x / vb.x, drawn.y / vb.y);
  return bucketOf(k * std::max(vb.x, vb.y));
}

void TextureCache::rasterSize(const Picture& p, int bucket, int& w, int& h) const {
  const Vec2 vb = *p.size;
  const float side = std::min(bucketSize(bucket), static_cast<float>(maxSide_));
  const float s = side / std::max(vb.x, vb.y);
  w = std::clamp(static_cast<int>(std::ceil(vb.x * s - 1e-3f)), 1, maxSide_);
  h = std::clamp(static_cast<int>(std::ceil(vb.y * s - 1e-3f)), 1, maxSide_);
}

bool TextureCache::provedFlat(const std::string& name, Picture& p, int w, int h) {
  if (p.flat == false) return false;
  if (p.flat == true) {
    if (auto it = p.buckets.find(kFlatBucket); it != p.buckets.end() && it->second.texture) return true;
  } else if (static_cast<long>(w) * h <= kProbePixels) {
    return false;
  }
  // Large: is it one colour all over? Then a small raster does at any size.
  const Vec2 vb = *p.size;
  const float k = 16 / std::max(vb.x, vb.y);
  const int pw = std::max(1, static_cast<int>(std::ceil(vb.x * k - 1e-3f)));
  const int ph = std::max(1, static_cast<int>(std::ceil(vb.y * k - 1e-3f)));
  auto probe = rasterizer_.rasterize(name, pw, ph);
  p.flat = probe && std::all_of(probe->pixels.begin(), probe->pixels.end(),
                                [&](uint32_t px) { return px == probe->pixels.front(); });
  if (!*p.flat) return false;
  if (auto old = p.buckets.find(kFlatBucket); old != p.buckets.end()) {
    release(old->second);
    p.buckets.erase(old);
  }
  SDL_Texture* t = upload(*probe);
  const size_t bytes = t ? probe->pixels.size() * 4 : 0;
  p.buckets[kFlatBucket] = {t, frame_, bytes};
  bytes_ += bytes;
  return true;
}

TextureCache::Tex* TextureCache::reusable(Picture& p, int bucket) {
  auto it = p.buckets.find(bucket);
  if (it != p.buckets.end()) return &it->second;
  // A texture a few buckets larger is still sharp when drawn smaller.
  for (auto larger = p.buckets.upper_bound(bucket); larger != p.buckets.end() && larger->first <= bucket + kReuseBuckets;
       ++larger)
    if (larger->second.texture) return &larger->second;
  return nullptr;
}

SDL_Texture* TextureCache::texture(const std::string& name, Vec2 drawn) { return whole(name, drawn).texture; }

namespace {
// Transparent margins are left out of a texture: a layer of a candy (a cherry, one band of
// colour) fills a small part of a picture drawn the size of the whole candy. Two transparent
// pixels stay around what shows, so that filtering at its edge blends with transparency as the
// whole picture's would; a picture that shows on most of itself is kept whole.
constexpr int kTrimPad = 2;
constexpr double kTrimShare = 0.75;

TextureCache::Part trimToVisible(RasterImage& image) {
  const int w = image.width, h = image.height;
  int x0 = w, y0 = h, x1 = 0, y1 = 0;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    int first = 0;
    while (first < w && (row[first] >> 24) == 0) ++first;
    if (first == w) continue;
    int last = w - 1;
    while ((row[last] >> 24) == 0) --last;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last + 1);
    y0 = std::min(y0, y);
    y1 = y + 1;
  }
  if (x1 <= x0) {
    // Nothing shows: one transparent pixel stands for the picture.
    image.width = image.height = 1;
    image.pixels.assign(1, 0);
    image.pixels.shrink_to_fit();
    return {0, 0, 1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h)};
  }
  x0 = std::max(0, x0 - kTrimPad);
  y0 = std::max(0, y0 - kTrimPad);
  x1 = std::min(w, x1 + kTrimPad);
  y1 = std::min(h, y1 + kTrimPad);
  if (static_cast<double>(x1 - x0) * (y1 - y0) >= kTrimShare * w * h) return {};
  std::vector<uint32_t> kept(static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0));
  for (int y = y0; y < y1; ++y)
    std::copy_n(image.pixels.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x0)),
                x1 - x0, kept.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y - y0) * static_cast<size_t>(x1 - x0)));
  image.pixels = std::move(kept);
  image.width = x1 - x0;
  image.height = y1 - y0;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return {static_cast<float>(x0) / fw, static_cast<float>(y0) / fh, static_cast<float>(x1) / fw,
          static_cast<float>(y1) / fh};
}
}  // namespace

TextureCache::Piece TextureCache::whole(const std::string& name, Vec2 drawn) {
  Picture& p = picture(name);
  if (!p.size || p.size->x <= 0 || p.size->y <= 0) return {};
  int bucket = bucketFor(name, p, drawn);
  if (Tex* t = name[0] == '@' || p.flat == true ? (p.buckets.count(bucket) ? &p.buckets[bucket] : nullptr)
                                                 : reusable(p, bucket)) {
    t->lastUsed = frame_;
    return {t->texture, t->shows};
  }
  if (name[0] == '@') return {};
  int w = 0, h = 0;
  rasterSize(p, bucket, w, h);
  if (provedFlat(name, p, w, h)) {
    keepWithinBudget();
    return {p.buckets[kFlatBucket].texture, Part{}};
  }
  keepWithinBudget(false, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);  // room first
  std::optional<RasterImage> image = rasterizer_.rasterize(name, w, h);
  SDL_Texture* t = nullptr;
  size_t bytes = 0;
  Part shows;
  if (image) {
    shows = trimToVisible(*image);
    t = upload(*image);
    if (t) bytes = static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4;
    image.reset();  // the pixels live in the texture now
  }
  // The new texture serves the draws of the buckets just below it and every part of the
  // picture: those go now, unless drawn in this frame (a growing picture keeps one texture, not
  // one for every step).
  if (t) {
    for (auto below = p.buckets.lower_bound(bucket - kReuseBuckets); below != p.buckets.end() && below->first < bucket;) {
      if (below->second.texture && below->second.lastUsed < frame_) {
        release(below->second);
        below = p.buckets.erase(below);
      } else {
        ++below;
      }
    }
    for (PartTex& part : p.parts)
      if (part.tex.lastUsed < frame_) release(part.tex);
    std::erase_if(p.parts, [](const PartTex& pt) { return !pt.tex.texture; });
  }
  // Failures are remembered too (a null texture), so a broken picture is not retried each frame.
  p.buckets[bucket] = {t, frame_, bytes, shows};
  bytes_ += bytes;
  keepWithinBudget();
  return {t, shows};
}

std::array<int, 4> TextureCache::partPixels(const Part& wanted, int w, int h) {
  // Widened to the grid, so that a picture sliding across the screen edge keeps its part a while.
  const auto down = [](float v) { return std::floor(std::clamp(v, 0.0f, 1.0f) * kPartGrid) / kPartGrid; };
  const auto up = [](float v) { return std::ceil(std::clamp(v, 0.0f, 1.0f) * kPartGrid) / kPartGrid; };
  const int x0 = static_cast<int>(std::floor(down(wanted.u0) * static_cast<float>(w)));
  const int y0 = static_cast<int>(std::floor(down(wanted.v0) * static_cast<float>(h)));
  const int x1 = std::max(x0 + 1, std::min(w, static_cast<int>(std::ceil(up(wanted.u1) * static_cast<float>(w)))));
  const int y1 = std::max(y0 + 1, std::min(h, static_cast<int>(std::ceil(up(wanted.v1) * static_cast<float>(h)))));
  return {x0, y0, x1, y1};
}

TextureCache::Piece TextureCache::piece(const std::string& name, Vec2 drawn, Part wanted) {
  if (wanted.whole() || name.empty() || name[0] == '@') return whole(name, drawn);
  Picture& p = picture(name);
  if (!p.size || p.size->x <= 0 || p.size->y <= 0) return {};
  const int bucket = bucketFor(name, p, drawn);
  if (p.flat == true) return whole(name, drawn);
  if (Tex* t = reusable(p, bucket); t && t->texture) {
    t->lastUsed = frame_;
    return {t->texture, t->shows};
  }
  for (PartTex& pt : p.parts)
    if (pt.bucket >= bucket && pt.bucket <= bucket + kReuseBuckets && pt.part.holds(wanted)) {
      pt.tex.lastUsed = frame_;
      return {pt.tex.texture, pt.part};
    }
  int w = 0, h = 0;
  rasterSize(p, bucket, w, h);
  if (provedFlat(name, p, w, h)) {
    keepWithinBudget();
    return {p.buckets[kFlatBucket].texture, Part{}};
  }
  const auto [x0, y0, x1, y1] = partPixels(wanted, w, h);
  keepWithinBudget(false, static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0) * 4);  // room first
  std::optional<RasterImage> image = rasterizer_.rasterizePart(name, w, h, x0, y0, x1 - x0, y1 - y0);
  if (!image) return whole(name, drawn);  // a broken picture is remembered there
  SDL_Texture* t = upload(*image);
  if (!t) return {};
  const size_t bytes = image->pixels.size() * 4;
  image.reset();  // the pixels live in the texture now
  // The new part replaces the picture's parts that this frame has not drawn.
  for (PartTex& pt : p.parts)
    if (pt.tex.lastUsed < frame_) release(pt.tex);
  std::erase_if(p.parts, [](const PartTex& pt) { return !pt.tex.texture; });
  const Part part{static_cast<float>(x0) / static_cast<float>(w), static_cast<float>(y0) / static_cast<float>(h),
                  static_cast<float>(x1) / static_cast<float>(w), static_cast<float>(y1) / static_cast<float>(h)};
  p.parts.push_back({bucket, part, {t, frame_, bytes}});
  bytes_ += bytes;
  keepWithinBudget();
  return {t, part};
}

void TextureCache::setPicture(const std::string& name, const Image& image) {
  removePicture(name);
  if (image.empty()) return;
  RasterImage r;
  r.width = image.width();
  r.height = image.height();
  r.pixels.resize(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
  const int ch = image.channels();
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      const uint8_t* px = image.pixel(x, y);
      const uint32_t a = ch == 4 ? px[3] : 255;
      auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
      r.pixels[static_cast<size_t>(y) * static_cast<size_t>(r.width) + static_cast<size_t>(x)] =
          (a << 24) | (pm(px[0]) << 16) | (pm(px[1]) << 8) | pm(px[2]);
    }
  Picture& p = pictures_["@" + name];
  p.size = Vec2{static_cast<float>(r.width), static_cast<float>(r.height)};
  SDL_Texture* t = upload(r);
  const size_t bytes = t ? r.pixels.size() * 4 : 0;
  p.buckets[0] = {t, frame_, bytes};
  bytes_ += bytes;
  keepWithinBudget();
}

void TextureCache::removePicture(const std::string& name) {
  auto it = pictures_.find("@" + name);
  if (it == pictures_.end()) return;
  for (auto& [b, t] : it->second.buckets) release(t);
  for (PartTex& t : it->second.parts) release(t.tex);
  pictures_.erase(it);
}

void TextureCache::willDraw(const std::string& name, Vec2 drawn, Part wanted) {
  named_ = true;
  if (name.empty()) return;
  const bool ahead = rasterizer_.workers() != nullptr;
  auto it = pictures_.find(name);
  // Not drawn yet: nothing to keep, but with workers its raster can be started now.
  if (it == pictures_.end() && (!ahead || name[0] == '@')) return;
  Picture& p = it == pictures_.end() ? picture(name) : it->second;
  if (!p.size || p.size->x <= 0 || p.size->y <= 0) return;
  // What would serve the draw: the texture of its bucket or a few above, or any of those parts.
  const int bucket = bucketFor(name, p, drawn);
  if (name[0] == '@' || p.flat == true) {
    if (auto b = p.buckets.find(bucket); b != p.buckets.end()) b->second.lastUsed = frame_;
    return;
  }
  bool served = false;
  if (Tex* t = reusable(p, bucket)) {
    t->lastUsed = frame_;
    served = wanted.whole() || t->texture;  // a broken picture is remembered by a null texture
  }
  for (PartTex& t : p.parts) {
    if (t.bucket < bucket || t.bucket > bucket + kReuseBuckets) continue;
    t.tex.lastUsed = frame_;
    served = served || (!wanted.whole() && t.part.holds(wanted));
  }
  if (!served && ahead) fetchAhead(name, p, bucket, wanted);
}

void TextureCache::fetchAhead(const std::string& name, Picture& p, int bucket, Part wanted) {
  // What texture() or piece() would rasterise for this draw now, started on a worker: a large
  // picture is first proved flat or not here (as the draw would), so a flat one is never
  // rasterised large.
  int w = 0, h = 0;
  rasterSize(p, bucket, w, h);
  if (provedFlat(name, p, w, h)) return;
  if (wanted.whole()) {
    rasterizer_.prefetchPart(name, w, h, 0, 0, w, h);
    return;
  }
  const auto [x0, y0, x1, y1] = partPixels(wanted, w, h);
  rasterizer_.prefetchPart(name, w, h, x0, y0, x1 - x0, y1 - y0);
}

void TextureCache::beginFrame() { keepWithinBudget(); }

void TextureCache::endFrame() {
  rasterizer_.dropPrefetched();  // what the frame started and did not draw
  // At the frame's end only what it drew stays past the budget (the last scene's pictures go at
  // a scene change).
  keepWithinBudget(true);
  named_ = false;
  ++frame_;
  if (frame_ % 120 != 0) return;
  for (auto& [name, p] : pictures_) {
    if (!name.empty() && name[0] == '@') continue;  // run-time pictures live until removed
    for (auto it = p.buckets.begin(); it != p.buckets.end();) {
      if (frame_ - it->second.lastUsed < kKeepFrames) {
        ++it;
        continue;
      }
      release(it->second);
      it = p.buckets.erase(it);
    }
    for (PartTex& t : p.parts)
      if (frame_ - t.tex.lastUsed >= kKeepFrames) release(t.tex);
    std::erase_if(p.parts, [](const PartTex& t) { return !t.tex.texture; });
  }
}

size_t TextureCache::textureCount() const {
  size_t n = 0;
  for (auto& [name, p] : pictures_) {
    for (auto& [b, t] : p.buckets) n += t.texture ? 1 : 0;
    n += p.parts.size();
  }
  return n;
}

}  // namespace engine
