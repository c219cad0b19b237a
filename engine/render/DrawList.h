#pragma once
// The ordered list of what a frame draws, built from the world; the renderer and the tests both
// see exactly this.
//
// Order: world sprites by sortingOrder, ties in hierarchy pre-order (as seen by the main camera;
// sprites wholly off screen are left out); then the interface: canvas layers by sortingOrder
// (ties in hierarchy order), each layer's images and texts in hierarchy pre-order. Items that
// share a mask state and follow each other form one masked run.
#include <optional>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"

namespace engine {

class SpriteRenderer;
class World;

// Mask shapes and how the run's items show against them.
struct MaskRun {
  std::vector<DrawItem> shapes;
  bool visibleInside = true;
  bool operator==(const MaskRun&) const = default;
};

struct DrawList {
  Color clear = Color::black();  // the main camera's background
  std::vector<DrawItem> items;
  std::vector<MaskRun> masks;    // DrawItem::maskRun indexes this
  bool operator==(const DrawList&) const = default;

  // Builds the list for the present screen; picture sizes come from the world's RenderBackend
  // service (without one nothing has a size and only texts are listed).
  static DrawList build(const World& world);
};

// Whether drawing `next` over the screen that shows `shown` would change it by no more than half a
// pixel's movement: the same items in the same order, every quad's corners within ½ px of where
// they are on screen, tints within half a colour step, texts drawn at the same whole font size.
// Compared with the frame on screen (not the last one built), a slow drift (a cloud, a breathing
// button) is drawn again once it has moved half a pixel in all, not in every frame.
bool sameOnScreen(const DrawList& shown, const DrawList& next);
// The same for one quad (its mask run's index included).
bool sameQuadOnScreen(const DrawItem& shown, const DrawItem& next);

// Where a sprite is on the present screen as the main camera sees it (bounding box, px), on
// screen or not; nullopt without a camera, a picture or its size.
std::optional<ScreenRect> spriteScreenRect(const SpriteRenderer& sprite);
// The bounding box of a quad turned `angle` degrees about its centre.
ScreenRect quadBounds(Vec2 center, Vec2 size, float angle);

// Draws the list: beginFrame, the items (masked runs through layers), endFrame.
void submit(const DrawList& list, RenderBackend& backend);

}  // namespace engine
