#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_BlendMode keepInside() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
SDL_BlendMode keepOutside() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SvgRasterizer& rasterizer, bool frameInTexture)
    : renderer_(renderer),
      textures_(renderer, rasterizer),
      text_(renderer, textures_.premultiplied()),
      frameInTexture_(frameInTexture),
      targets_(frameInTexture || SDL_RenderTargetSupported(renderer) == SDL_TRUE) {}

SdlRenderer::~SdlRenderer() {
  for (SDL_Texture* t : {layer_, mask_, combined_, frame_})
    if (t) SDL_DestroyTexture(t);
}

Vec2 SdlRenderer::outputSize() const {
  // Between frames nothing is targeted and SDL gives the window's size; inside a frame it would
  // give the target's (a layer's, the frame texture's).
  if (SDL_GetRenderTarget(renderer_)) return screen_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::targetFrame() { SDL_SetRenderTarget(renderer_, frame_); }

void SdlRenderer::makeFrame() {
  SDL_SetRenderTarget(renderer_, nullptr);
  screen_ = outputSize();
  if (!targets_ || (frame_ && screen_ == frameSize_)) return;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                             static_cast<int>(screen_.x), static_cast<int>(screen_.y));
  frameSize_ = screen_;
  if (!frame_) {
    log::errorOnce("frame", "render", std::string("cannot make the frame's texture: ") + SDL_GetError());
    return;
  }
  // Shown pixel for pixel, unblended: the cheapest copy there is.
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
}

void SdlRenderer::showAreasWith(std::unique_ptr<SdlAreaPresenter> presenter) {
  presenter_ = std::move(presenter);
  targets_ = false;  // the back buffer is the kept frame
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  backKept_ = false;
}

void SdlRenderer::beginFrame(Color clear) {
  textures_.beginFrame();
  makeFrame();
  // A GL driver sizes a window's back buffer again only at a swap, and a presenter never swaps:
  // once the window has changed size, one swap (of the last frame, for a moment) before drawing.
  if (presenter_ && shownSize_ != Vec2{} && screen_ != shownSize_) SDL_RenderPresent(renderer_);
  drawnAreas_ = {{0, 0, static_cast<int>(screen_.x), static_cast<int>(screen_.y)}};
  targetFrame();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, byte(clear.r), byte(clear.g), byte(clear.b), 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::beginKeptFrame() {
  textures_.beginFrame();
  drawnAreas_.clear();
  SDL_SetRenderTarget(renderer_, nullptr);
  screen_ = outputSize();
  targetFrame();
}

void SdlRenderer::beginArea(const ScreenRect& area, Color clear) {
  const SDL_Rect r{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                   static_cast<int>(std::lround(area.w)), static_cast<int>(std::lround(area.h))};
  SDL_RenderSetClipRect(renderer_, &r);
  drawnAreas_.push_back(r);
  // SDL_RenderClear would ignore the clip.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, byte(clear.r), byte(clear.g), byte(clear.b), 255);
  SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderer::endArea() { SDL_RenderSetClipRect(renderer_, nullptr); }

void SdlRenderer::copy(SDL_Texture* texture, const DrawItem& item, Vec2 center, Vec2 size) {
  const Color t = item.tint;
  if (textures_.premultiplied()) SDL_SetTextureColorMod(texture, byte(t.r * t.a), byte(t.g * t.a), byte(t.b * t.a));
  else SDL_SetTextureColorMod(texture, byte(t.r), byte(t.g), byte(t.b));
  SDL_SetTextureAlphaMod(texture, byte(t.a));
  if (TextureCache::opaque(texture))
    SDL_SetTextureBlendMode(texture, byte(t.a) == 255 ? SDL_BLENDMODE_NONE : TextureCache::premultipliedBlend());
  const SDL_FRect dst{center.x - size.x / 2 - origin_.x, center.y - size.y / 2 - origin_.y, size.x, size.y};
  int flip = SDL_FLIP_NONE;
  if (item.flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (item.flipY) flip |= SDL_FLIP_VERTICAL;
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, item.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::draw(const DrawItem& item) {
  if (item.kind == DrawItem::Kind::Picture) {
    drawPicture(item);
    return;
  }
  Vec2 c;
  const SdlText::Rendered r = placeText(item, c);
  if (r.texture) copy(r.texture, item, c, {static_cast<float>(r.width), static_cast<float>(r.height)});
}

SdlText::Rendered SdlRenderer::placeText(const DrawItem& item, Vec2& center) {
  const auto r = text_.renderFitting(item.text, item.fontHint, static_cast<int>(std::lround(item.fontPx)),
                                     static_cast<int>(std::lround(item.leastFontPx)), static_cast<int>(item.size.x),
                                     item.size.y, item.align);
  float dx = 0;
  if (item.align == TextAlign::Left) dx = (static_cast<float>(r.width) - item.size.x) / 2;
  if (item.align == TextAlign::Right) dx = (item.size.x - static_cast<float>(r.width)) / 2;
  const float a = item.angle * 3.14159265358979f / 180.0f;
  center = {item.center.x + dx * std::cos(a), item.center.y + dx * std::sin(a)};
  return r;
}

ScreenRect SdlRenderer::reach(const DrawItem& item) {
  if (item.kind == DrawItem::Kind::Picture) return RenderBackend::reach(item);
  // A text's picture may be wider or taller than its quad (a long word, a floor on its size).
  Vec2 c;
  const SdlText::Rendered r = placeText(item, c);
  if (!r.texture) return {};
  return quadBounds(c, {static_cast<float>(r.width), static_cast<float>(r.height)}, item.angle);
}

bool SdlRenderer::shownPart(const DrawItem& item, Vec2 screen, TextureCache::Part& wanted) {
  // An unturned picture mostly beyond the screen's edges is rasterised only where it shows.
  wanted = TextureCache::Part{};
  if (item.angle != 0 || item.picture.empty() || item.picture[0] == '@') return true;
  const Vec2 min = item.center - item.size * 0.5f;
  Vec2 lo{std::max(0.0f, -min.x / item.size.x), std::max(0.0f, -min.y / item.size.y)};
  Vec2 hi{std::min(1.0f, (screen.x - min.x) / item.size.x), std::min(1.0f, (screen.y - min.y) / item.size.y)};
  if (hi.x <= lo.x || hi.y <= lo.y) return false;  // wholly off screen
  if ((hi.x - lo.x) * (hi.y - lo.y) < kWholeShare) {
    // Screen u, v to the picture's own (it is mirrored inside its quad).
    if (item.flipX) std::tie(lo.x, hi.x) = std::pair{1 - hi.x, 1 - lo.x};
    if (item.flipY) std::tie(lo.y, hi.y) = std::pair{1 - hi.y, 1 - lo.y};
    wanted = {lo.x, lo.y, hi.x, hi.y};
  }
  return true;
}

void SdlRenderer::willDraw(const DrawItem& item) {
  if (item.kind != DrawItem::Kind::Picture) return;
  TextureCache::Part wanted;
  if (shownPart(item, outputSize(), wanted)) textures_.willDraw(item.picture, item.size, wanted);
}

void SdlRenderer::drawPicture(const DrawItem& item) {
  TextureCache::Part wanted;
  if (!shownPart(item, screen_, wanted)) return;
  const TextureCache::Piece piece = textures_.piece(item.picture, item.size, wanted);
  if (!piece.texture) return;
  if (piece.part.whole()) {
    copy(piece.texture, item, item.center, item.size);
    return;
  }
  // The part's place in the quad, mirrored back to the screen and turned with the quad about
  // its centre.
  TextureCache::Part at = piece.part;
  if (item.flipX) std::tie(at.u0, at.u1) = std::pair{1 - at.u1, 1 - at.u0};
  if (item.flipY) std::tie(at.v0, at.v1) = std::pair{1 - at.v1, 1 - at.v0};
  const Vec2 min = item.center - item.size * 0.5f;
  const Vec2 size{(at.u1 - at.u0) * item.size.x, (at.v1 - at.v0) * item.size.y};
  Vec2 center{min.x + (at.u0 + at.u1) * 0.5f * item.size.x, min.y + (at.v0 + at.v1) * 0.5f * item.size.y};
  if (item.angle != 0) {
    const float a = item.angle * 3.14159265358979f / 180.0f;
    const Vec2 off = center - item.center;
    center = {item.center.x + off.x * std::cos(a) - off.y * std::sin(a),
              item.center.y + off.x * std::sin(a) + off.y * std::cos(a)};
  }
  copy(piece.texture, item, center, size);
}

SDL_Texture* SdlRenderer::layerTexture(SDL_Texture*& texture) {
  if (texture) return texture;
  texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              static_cast<int>(layerRoom_.x), static_cast<int>(layerRoom_.y));
  if (!texture) log::errorOnce("layer", "render", std::string("cannot make a mask layer: ") + SDL_GetError());
  return texture;
}

void SdlRenderer::freeLayers() {
  for (SDL_Texture** t : {&layer_, &mask_, &combined_}) {
    if (*t) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
  layerRoom_ = {};
}

void SdlRenderer::beginLayer(const ScreenRect& reach) {
  // Whole pixels of the screen, so that the layer's pixels land on the screen's one to one.
  const Vec2 screen = screen_;
  const int x0 = static_cast<int>(std::floor(std::clamp(reach.x, 0.0f, screen.x)));
  const int y0 = static_cast<int>(std::floor(std::clamp(reach.y, 0.0f, screen.y)));
  const int x1 = static_cast<int>(std::ceil(std::clamp(reach.x + reach.w, 0.0f, screen.x)));
  const int y1 = static_cast<int>(std::ceil(std::clamp(reach.y + reach.h, 0.0f, screen.y)));
  run_ = {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  const Vec2 need{static_cast<float>(run_.w), static_cast<float>(run_.h)};
  frameNeed_ = {std::max(frameNeed_.x, need.x), std::max(frameNeed_.y, need.y)};
  if (need.x > layerRoom_.x || need.y > layerRoom_.y) {
    const Vec2 room{std::max(need.x, layerRoom_.x), std::max(need.y, layerRoom_.y)};
    freeLayers();
    layerRoom_ = room;
  }
  if (!layerTexture(layer_)) return;
  inLayer_ = true;
  origin_ = {static_cast<float>(run_.x), static_cast<float>(run_.y)};
  SDL_SetRenderTarget(renderer_, layer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::endLayer(const std::vector<DrawItem>& maskShapes, bool visibleInside) {
  if (!inLayer_) return;  // the layer could not be made: the run was drawn unmasked
  inLayer_ = false;
  if (!layerTexture(mask_)) {
    targetFrame();
    origin_ = {};
    return;
  }
  SDL_SetRenderTarget(renderer_, mask_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  for (DrawItem shape : maskShapes) {
    shape.tint = Color::white();
    draw(shape);
  }
  origin_ = {};
  const SDL_Rect part{0, 0, run_.w, run_.h};
  const SDL_BlendMode combine = visibleInside ? keepInside() : keepOutside();
  if (textures_.premultiplied() && SDL_SetTextureBlendMode(mask_, combine) == 0) {
    SDL_SetRenderTarget(renderer_, layer_);
    SDL_SetTextureColorMod(mask_, 255, 255, 255);
    SDL_SetTextureAlphaMod(mask_, 255);
    SDL_RenderCopy(renderer_, mask_, &part, &part);
    targetFrame();
    SDL_SetTextureBlendMode(layer_, TextureCache::premultipliedBlend());
    SDL_SetTextureColorMod(layer_, 255, 255, 255);
    SDL_SetTextureAlphaMod(layer_, 255);
    SDL_RenderCopy(renderer_, layer_, &part, &run_);
  } else {
    combineOnCpu(visibleInside);
  }
}

void SdlRenderer::combineOnCpu(bool visibleInside) {
  const int w = run_.w, h = run_.h;
  const SDL_Rect part{0, 0, w, h};
  std::vector<uint32_t> layer(static_cast<size_t>(w) * static_cast<size_t>(h)), mask(layer.size());
  SDL_SetRenderTarget(renderer_, layer_);
  SDL_RenderReadPixels(renderer_, &part, SDL_PIXELFORMAT_ARGB8888, layer.data(), w * 4);
  SDL_SetRenderTarget(renderer_, mask_);
  SDL_RenderReadPixels(renderer_, &part, SDL_PIXELFORMAT_ARGB8888, mask.data(), w * 4);
  targetFrame();
  // Straight-alpha blending into a transparent layer leaves premultiplied colour in it.
  for (size_t i = 0; i < layer.size(); ++i) {
    uint32_t m = mask[i] >> 24;
    if (!visibleInside) m = 255 - m;
    const uint32_t p = layer[i];
    const uint32_t a = ((p >> 24) * m + 127) / 255;
    if (a == 0) {
      layer[i] = 0;
      continue;
    }
    // Multiplying colour and alpha alike by the mask keeps colour ÷ alpha, the straight colour.
    const uint32_t pa = p >> 24;
    auto un = [pa](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + pa / 2) / pa); };
    layer[i] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
  }
  if (!combined_) {
    combined_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  static_cast<int>(layerRoom_.x), static_cast<int>(layerRoom_.y));
    if (combined_) SDL_SetTextureBlendMode(combined_, SDL_BLENDMODE_BLEND);
  }
  if (!combined_) return;
  SDL_UpdateTexture(combined_, &part, layer.data(), w * 4);
  SDL_RenderCopy(renderer_, combined_, &part, &run_);
}

void SdlRenderer::endFrame() {
  if (inLayer_) {
    targetFrame();
    inLayer_ = false;
    origin_ = {};
  }
  SDL_SetRenderTarget(renderer_, nullptr);  // between frames SDL measures the window again
  SDL_RenderFlush(renderer_);
  // Layers are kept only while frames mask, and made again smaller once this frame's runs need
  // under half of them (a screen-sized pair is ~20 MB at 1280 × 1920).
  if (frameNeed_.x * frameNeed_.y * 2 < layerRoom_.x * layerRoom_.y) freeLayers();
  frameNeed_ = {};
  textures_.endFrame();
  text_.endFrame();
}

void SdlRenderer::present() {
  if (presenter_) {
    SDL_RenderFlush(renderer_);
    const SDL_Point size{static_cast<int>(screen_.x), static_cast<int>(screen_.y)};
    backKept_ = presenter_->show(drawnAreas_, size);
    drawnAreas_.clear();
    shownSize_ = screen_;
    if (backKept_) return;
    // Shown whole by a swap instead, after which the back buffer holds nothing to draw over.
  }
  if (frame_ && !frameInTexture_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
}

bool SdlRenderer::readRows(int top, int count, uint8_t* rgb) {
  const Vec2 size = outputSize();
  const int width = static_cast<int>(size.x);
  if (width <= 0 || top < 0 || count <= 0 || top + count > static_cast<int>(size.y)) return false;
  targetFrame();
  const SDL_Rect rows{0, top, width, count};
  const int read = SDL_RenderReadPixels(renderer_, &rows, SDL_PIXELFORMAT_RGB24, rgb, width * 3);
  SDL_SetRenderTarget(renderer_, nullptr);
  if (read != 0) {
    log::errorOnce("capture", "render", std::string("cannot read the screen: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
