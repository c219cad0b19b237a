#pragma once
// Textures of pictures for one SDL renderer, rasterised at the size they are drawn at.
//
// A picture drawn at some pixel size uses the texture of the size bucket above it (buckets grow
// by 1.25×), so it is drawn slightly downscaled and sharp, and is rasterised again only when its
// drawn size crosses a bucket. Textures left unused for a while are freed. Run-time pictures
// ("@name", a screen capture) are uploaded as they are.
//
// Textures hold premultiplied alpha when the renderer can blend that (SDL_ComposeCustomBlendMode
// with ONE, ONE_MINUS_SRC_ALPHA); SDL's software renderer cannot, and gets straight alpha with
// SDL's ordinary blending.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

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

  // The picture's size in design px (see SvgRasterizer::size).
  std::optional<Vec2> size(const std::string& picture);
  // The texture to draw `picture` at `drawn` px; null when there is none (missing picture).
  SDL_Texture* texture(const std::string& picture, Vec2 drawn);

  void setPicture(const std::string& name, const Image& image);
  void removePicture(const std::string& name);

  // Frees textures not drawn for kKeepFrames frames; call once a frame.
  void endFrame();
  static constexpr int kKeepFrames = 600;

  // The bucket of a drawn size (its longer side, px) and that bucket's size.
  static int bucketOf(float px);
  static float bucketSize(int bucket);

  // Textures alive now (tests, debugging).
  size_t textureCount() const;

 private:
  struct Tex {
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
  };
  struct Picture {
    std::optional<Vec2> size;
    std::unordered_map<int, Tex> buckets;  // runtime pictures use bucket 0
  };
  SDL_Texture* upload(const RasterImage& image);
  Picture& picture(const std::string& name);

  SDL_Renderer* renderer_;
  SvgRasterizer& rasterizer_;
  bool premultiplied_ = true;
  int maxSide_ = 4096;
  long frame_ = 0;
  std::unordered_map<std::string, Picture> pictures_;
};

}  // namespace engine
