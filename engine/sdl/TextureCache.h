#pragma once
// Textures of pictures for one SDL renderer, rasterised at the size they are drawn at.
//
// A picture drawn at some pixel size uses the texture of the size bucket above it (buckets grow
// by 1.25×), so it is drawn slightly downscaled and sharp, and is rasterised again only when its
// drawn size crosses a bucket. A texture of the same picture up to kReuseBuckets buckets larger
// (under 2×) serves as well, so a picture that shrinks or swings about a bucket's edge is not
// rasterised again for every step; and a new texture frees the ones of those buckets below it,
// so a growing picture holds one texture, not one for every step. Run-time pictures ("@name", a screen capture) are uploaded as
// they are.
//
// A picture of one colour all over (a plain cover or flash) looks the same at any size: asked for
// at a size over kProbePixels, it is first rasterised small, and when that comes out flat the
// small texture serves every size.
//
// A picture drawn much larger than the screen (a curtain, a background taller than a wide
// screen) need not be rasterised whole: `piece` rasterises only the part that shows, widened to
// eighths of the picture so that a moving picture keeps its texture for a while, at the same
// size bucket; a part that holds the wanted one serves, and a new part frees the picture's older
// parts not drawn in this frame.
//
// Memory: textures left unused for kKeepFrames frames are freed, and the textures of pictures
// together stay within a byte budget: past it, the textures drawn longest ago go first. During a
// frame those of the last frame are spared while older ones remain (the frame may yet draw them);
// at the frame's end only the frame's own are, so a scene change does not keep both scenes'
// pictures past the budget. A frame that needs more than the budget draws whole.
//
// Textures hold premultiplied alpha when the renderer can blend that (SDL_ComposeCustomBlendMode
// with ONE, ONE_MINUS_SRC_ALPHA); SDL's software renderer cannot, and gets straight alpha with
// SDL's ordinary blending.
#include <SDL.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Image.h"
#include "engine/sdl/SvgRasterizer.h"

namespace engine {

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, SvgRasterizer& rasterizer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Whether textures are premultiplied (and blended with premultipliedBlend()).
  bool premultiplied() const { return premultiplied_; }
  static SDL_BlendMode premultipliedBlend();
  // Whether a premultiplied texture of this cache is opaque all over: drawn untinted in alpha, it
  // may replace what is under it instead of blending (the same pixels, a cheaper fill).
  static bool opaque(SDL_Texture* texture);

  // The picture's size in design px (see SvgRasterizer::size).
  std::optional<Vec2> size(const std::string& picture);
  // The texture to draw `picture` at `drawn` px; null when there is none (missing picture). It
  // may hold only the part of the picture where anything shows: draw through piece.
  SDL_Texture* texture(const std::string& picture, Vec2 drawn);

  // A part of a picture, u and v from its top left corner (0–1).
  struct Part {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool whole() const { return u0 <= 0 && v0 <= 0 && u1 >= 1 && v1 >= 1; }
    bool holds(const Part& o) const { return u0 <= o.u0 && v0 <= o.v0 && u1 >= o.u1 && v1 >= o.v1; }
  };
  struct Piece {
    SDL_Texture* texture = nullptr;
    Part part;  // what of the picture the texture holds
  };
  // A texture that holds at least `wanted` of the picture drawn at `drawn` px (the whole picture
  // when that is at hand or the picture is of one colour), and what of the picture it holds:
  // a texture of the whole picture leaves out its transparent margins when they are over a
  // quarter of it (drawn, it is the same).
  Piece piece(const std::string& picture, Vec2 drawn, Part wanted);
  static constexpr int kPartGrid = 8;

  void setPicture(const std::string& name, const Image& image);
  void removePicture(const std::string& name);

  // The frame will draw this picture (`wanted` of it, as for piece): its textures stay. Once a
  // frame has named what it draws, everything else may go to make room, before anything new is
  // made. With the rasterizer's workers, a raster the draw will need is started on one now (a
  // large picture is proved flat or not first, as the draw would); the frame's end drops what it
  // did not take.
  void willDraw(const std::string& picture, Vec2 drawn, Part wanted);
  void willDraw(const std::string& picture, Vec2 drawn) { willDraw(picture, drawn, Part{}); }
  // Starts the frame: past the budget, what the frame did not name goes now.
  void beginFrame();
  // Ends the frame; frees textures not drawn for kKeepFrames frames.
  void endFrame();
  static constexpr int kKeepFrames = 600;
  static constexpr int kReuseBuckets = 2;
  static constexpr int kProbePixels = 512 * 512;
  static constexpr int kFlatBucket = -1;  // the small texture of a flat picture  // drawn under 1.25³ ≈ 1.95× smaller

  // The bytes that pictures' textures may hold together (4 bytes a pixel).
  void setBudget(size_t bytes);
  size_t budget() const { return budget_; }
  static constexpr size_t kDefaultBudget = size_t{32} << 20;

  // The bucket of a drawn size (its longer side, px) and that bucket's size.
  static int bucketOf(float px);
  static float bucketSize(int bucket);

  // Textures alive now and the bytes of their pixels (tests, measurements).
  size_t textureCount() const;
  size_t textureBytes() const { return bytes_; }

 private:
  struct Tex {
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
    size_t bytes = 0;
    Part shows;  // what of the picture it holds: where anything shows
  };
  struct PartTex {
    int bucket = 0;
    Part part;
    Tex tex;
  };
  struct Picture {
    std::optional<Vec2> size;
    std::map<int, Tex> buckets;  // by bucket, ordered; run-time pictures use bucket 0
    std::vector<PartTex> parts;  // rasterised parts of the picture
    std::optional<bool> flat;    // one colour all over (known once a large raster was asked for)
  };
  SDL_Texture* upload(const RasterImage& image);
  // The texture of the whole picture drawn at `drawn` px, and what of the picture it holds.
  Piece whole(const std::string& name, Vec2 drawn);
  Picture& picture(const std::string& name);
  int bucketFor(const std::string& name, const Picture& p, Vec2 drawn) const;
  // The raster size of a bucket; whether a large picture is one colour (then its small texture
  // is made and serves).
  void rasterSize(const Picture& p, int bucket, int& w, int& h) const;
  bool provedFlat(const std::string& name, Picture& p, int w, int h);
  Tex* reusable(Picture& p, int bucket);
  // The pixels (x0, y0, x1, y1) of a w × h raster that a part holding `wanted` covers: widened
  // to eighths of the picture.
  static std::array<int, 4> partPixels(const Part& wanted, int w, int h);
  void fetchAhead(const std::string& name, Picture& p, int bucket, Part wanted);
  void release(Tex& tex);
  // Past the budget (with `incoming` bytes about to be made), frees the oldest textures not
  // drawn in this frame, nor in the last one unless the frame named what it draws or has ended.
  void keepWithinBudget(bool frameEnded = false, size_t incoming = 0);

  SDL_Renderer* renderer_;
  SvgRasterizer& rasterizer_;
  bool premultiplied_ = true;
  int maxSide_ = 4096;
  long frame_ = 0;
  bool named_ = false;  // this frame named what it draws
  size_t budget_ = kDefaultBudget;
  size_t bytes_ = 0;  // every texture's pixels, run-time pictures' too
  std::unordered_map<std::string, Picture> pictures_;
};

}  // namespace engine
