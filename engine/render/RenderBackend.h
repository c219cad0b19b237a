#pragma once
// The renderer interface: what the draw list is submitted to. The SDL renderer draws it; the
// null backend (headless runs, tests) records it and rasterises nothing.
//
// A frame, as the render system drives it:
//   willDraw(item)… → beginFrame(clear) → draw(item)… (beginLayer → draw… → endLayer(masks) for masked runs)
//   → endFrame() → the after-render stage (cameras' callbacks; readPixels for a capture)
//   → present() at the end of the frame
// or, over a kept frame where little changed (`keepsFrame`), only some areas of it drawn again:
//   willDraw(item)… → beginKeptFrame() → (beginArea(area, clear) → draw(item)… → endArea())… → endFrame() …
//
// Screen coordinates are pixels of the drawable area, x right, y down.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Image.h"
#include "engine/render/Screen.h"

namespace engine {

class Component;

enum class TextAlign { Left, Center, Right };

// One quad to draw: a picture (or a text) centred at `center`, `size` pixels before turning,
// turned `angle` degrees clockwise on screen about its centre, mirrored in its own space first.
struct DrawItem {
  enum class Kind { Picture, Text };
  Kind kind = Kind::Picture;
  std::string picture;         // resource path ("MainGame/sugar/sugar1") or a run-time "@name"
  Vec2 center;                 // screen px
  Vec2 size;                   // screen px, never negative
  float angle = 0;             // degrees, clockwise on screen
  bool flipX = false, flipY = false;
  Color tint = Color::white();  // multiplies the picture (straight, not premultiplied)

  // Text items: drawn inside the quad, wrapped at its width, centred vertically.
  std::string text;
  std::string fontHint;        // language code from the text source ("ko", "ja", "cn", "tw", "th", "vi", "en")
  float fontPx = 0;            // glyph size in screen px
  float leastFontPx = 0;       // the text's own size: a larger fontPx shrinks towards it to fit
  TextAlign align = TextAlign::Center;

  const Component* source = nullptr;  // the component that asked (valid during the frame)
  int maskRun = -1;                    // index into DrawList::masks, -1 when unmasked

  // The same quad drawn the same way (who asked does not change the picture).
  bool operator==(const DrawItem& o) const {
    return kind == o.kind && picture == o.picture && center == o.center && size == o.size && angle == o.angle &&
           flipX == o.flipX && flipY == o.flipY && tint == o.tint && text == o.text && fontHint == o.fontHint &&
           fontPx == o.fontPx && leastFontPx == o.leastFontPx && align == o.align && maskRun == o.maskRun;
  }
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // The drawable size in pixels.
  virtual Vec2 outputSize() const = 0;
  // The picture's size in design px (an SVG's viewBox, a PNG's pixels, a run-time picture's
  // pixels) without rasterising it; nullopt when there is no such picture.
  virtual std::optional<Vec2> pictureSize(const std::string& picture) = 0;
  // Adds or replaces a picture made at run time (a screen capture) under "@name".
  virtual void setPicture(const std::string& name, const Image& image) = 0;
  virtual void removePicture(const std::string& name) = 0;
  // Changes whenever a run-time picture is set or removed, so an unchanged draw list can still
  // show a new picture under an old name.
  uint64_t picturesVersion() const { return picturesVersion_; }

  // Before a frame: each quad it will draw, so a backend can let go of what the frame does not
  // need before it makes what it does.
  virtual void willDraw(const DrawItem&) {}
  virtual void beginFrame(Color clear) = 0;
  virtual void draw(const DrawItem& item) = 0;
  // Whether the last frame drawn stays as it was until the next one, so that a frame may draw
  // only the areas that changed over it.
  virtual bool keepsFrame() const { return false; }
  // Where drawing the item can change pixels: its turned quad's bounds (a text's picture may
  // stand out of its quad, so its backend may say more).
  virtual ScreenRect reach(const DrawItem& item);
  // A frame drawn over the kept one, in areas: each area (whole pixels, on screen) is cleared to
  // `clear` and what is drawn until endArea lands only inside it. No masked runs are drawn so.
  virtual void beginKeptFrame() {}
  virtual void beginArea(const ScreenRect& area, Color clear) { (void)area, (void)clear; }
  virtual void endArea() {}
  // Masking: draws after beginLayer go to an offscreen layer (cleared transparent); endLayer keeps
  // the layer where the mask shapes cover it (visibleInside) or where they do not, and draws the
  // result onto the frame. `reach` is as much of the screen as the run can change (its quads'
  // bounds, cut to its masks' when it shows only inside them), so the layer need be no larger.
  virtual void beginLayer(const ScreenRect& reach) = 0;
  virtual void endLayer(const std::vector<DrawItem>& maskShapes, bool visibleInside) = 0;
  // The frame is complete (pixels can be read) but not shown yet.
  virtual void endFrame() = 0;
  // Shows the frame (a window swap); nothing for offscreen backends.
  virtual void present() = 0;
  // `count` rows of the last finished frame from row `top` on, as 24-bit RGB at the output
  // width, into `rgb` (count × width × 3 bytes); false when they cannot be read. A capture read
  // a band at a time never holds a copy of the whole frame.
  virtual bool readRows(int top, int count, uint8_t* rgb) = 0;
  // The whole last finished frame as 24-bit RGB at the output size; empty when it cannot be read.
  Image readPixels();

 protected:
  void picturesChanged() { ++picturesVersion_; }

 private:
  uint64_t picturesVersion_ = 0;
};

}  // namespace engine
