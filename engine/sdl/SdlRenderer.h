#pragma once
// The render backend on an SDL_Renderer: pictures from the texture cache, texts from SdlText,
// masks through offscreen layers.
//
// Quads are drawn with SDL_RenderCopyExF (turned about their centre, mirrored in their own space),
// tinted through the texture's colour and alpha modulation: for premultiplied textures the
// colour modulation is tint × alpha, so that a fade darkens the colour it adds as well.
//
// A masked run draws into a layer texture (cleared transparent) that covers only the part of the
// screen the run can change (its reach, in whole pixels); its mask shapes are drawn into a second
// one of the same size; the layer is then multiplied by the mask's alpha (inside)
// or by one minus it (outside) with a custom blend mode (ZERO, SRC_ALPHA / ONE_MINUS_SRC_ALPHA),
// and drawn onto the frame. Renderers without custom blend modes (SDL's software renderer) do the
// multiplication on the CPU.
//
// The frame is kept from one to the next (`keepsFrame`), so a frame in which little changed draws
// only those areas, clipped to each. It is kept in a texture of the screen's size (made again
// when the screen changes size), read from there and, in a window, copied to the window to be
// shown; or, with `showAreasWith` (a window on a software GL), in the window's own back buffer,
// of which only the areas drawn are shown. With `frameInTexture` (an offscreen GL context, whose
// own buffer is one pixel) nothing is shown; a renderer without render targets draws straight
// into the window, whole every frame.
#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/render/RenderBackend.h"
#include "engine/sdl/SdlAreaPresenter.h"
#include "engine/sdl/SdlText.h"
#include "engine/sdl/SvgRasterizer.h"
#include "engine/sdl/TextureCache.h"

namespace engine {

class SdlRenderer final : public RenderBackend {
 public:
  // Draws with `renderer` (not owned), pictures from the rasterizer (not owned).
  SdlRenderer(SDL_Renderer* renderer, SvgRasterizer& rasterizer, bool frameInTexture = false);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  Vec2 outputSize() const override;
  std::optional<Vec2> pictureSize(const std::string& picture) override { return textures_.size(picture); }
  void setPicture(const std::string& name, const Image& image) override {
    textures_.setPicture(name, image);
    picturesChanged();
  }
  void removePicture(const std::string& name) override {
    textures_.removePicture(name);
    picturesChanged();
  }
  void willDraw(const DrawItem& item) override;
  void beginFrame(Color clear) override;
  void draw(const DrawItem& item) override;
  bool keepsFrame() const override { return presenter_ ? backKept_ : frame_ != nullptr; }
  ScreenRect reach(const DrawItem& item) override;
  void beginKeptFrame() override;
  void beginArea(const ScreenRect& area, Color clear) override;
  void endArea() override;
  void beginLayer(const ScreenRect& reach) override;
  void endLayer(const std::vector<DrawItem>& maskShapes, bool visibleInside) override;
  void endFrame() override;
  void present() override;
  bool readRows(int top, int count, uint8_t* rgb) override;

  // Keep frames in the window's back buffer and show only the areas each one drew.
  void showAreasWith(std::unique_ptr<SdlAreaPresenter> presenter);
  bool showsAreas() const { return presenter_ != nullptr; }

  TextureCache& textures() { return textures_; }
  SDL_Renderer* sdl() const { return renderer_; }
  // What frames are drawn into: the frame's texture, or null (the window) without render targets.
  SDL_Texture* frameTarget() const { return frame_; }

 private:
  void drawPicture(const DrawItem& item);
  // What of the picture shows on a screen of this size (whole unless under kWholeShare of an
  // unturned picture does); false when none of it does.
  static bool shownPart(const DrawItem& item, Vec2 screen, TextureCache::Part& wanted);
  // The text's picture and its centre on screen (aligned inside its quad, centred vertically).
  SdlText::Rendered placeText(const DrawItem& item, Vec2& center);
  // The frame's texture, made for the output size when it has none of that size.
  void makeFrame();
  // A picture showing less than this share of itself is rasterised only where it shows.
  static constexpr float kWholeShare = 0.75f;
  // A layer texture of at least the run's size, kept from run to run while it is large enough.
  SDL_Texture* layerTexture(SDL_Texture*& texture);
  void freeLayers();
  // Back to drawing the frame (the screen, or the frame's texture).
  void targetFrame();
  void copy(SDL_Texture* texture, const DrawItem& item, Vec2 center, Vec2 size);
  void combineOnCpu(bool visibleInside);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  SdlText text_;
  SDL_Texture* layer_ = nullptr;
  SDL_Texture* mask_ = nullptr;
  SDL_Texture* combined_ = nullptr;  // CPU path: the result to draw
  bool frameInTexture_ = false;      // offscreen: the frame is only read, never shown
  bool targets_ = false;             // the renderer draws into textures
  SDL_Texture* frame_ = nullptr;     // the frame being drawn or last drawn
  Vec2 frameSize_;
  Vec2 screen_;       // the frame's output size
  Vec2 layerRoom_;    // the layer textures' size
  SDL_Rect run_{};    // the open run's part of the screen; the layers draw it from their corner
  Vec2 origin_;       // screen px of the drawing target's corner: the run's corner inside a layer
  Vec2 frameNeed_;    // the largest run of this frame
  bool inLayer_ = false;
  std::unique_ptr<SdlAreaPresenter> presenter_;
  std::vector<SDL_Rect> drawnAreas_;  // with a presenter: what the frame drew, to be shown
  bool backKept_ = false;              // with a presenter: the back buffer holds the frame shown
  Vec2 shownSize_;                     // with a presenter: the size of the frame shown last
};

}  // namespace engine
