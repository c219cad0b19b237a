#pragma once
// Drawing only what changed: the few screen areas a frame must draw again over a kept frame
// that shows an earlier list, and the frame they are drawn in.
//
// The areas hold the old and the new reach of every quad that changed at all, was added or went
// away (the list is matched to the one on screen by its unchanged start and end, the rest pair
// by pair), in whole pixels, merged into a few rectangles. Inside an area every quad that
// reaches into it is drawn in order, so the area shows just what a whole frame would, and the
// screen then shows `next` exactly: a quad that drifted under half a pixel is drawn where it is
// now along with what moved further, as a whole frame would draw it (drawn on its own
// later, such drifts would make frames of their own).
//
// None (draw the whole frame): another clear colour, other masks, an area that meets a masked
// run (its layers are drawn whole), or areas that together cover much of the screen.
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

struct ChangedAreas {
  std::vector<ScreenRect> reach;  // where each item of the new list can change pixels
  std::vector<ScreenRect> areas;  // what to draw again: whole pixels, on screen, a few at most
};

// At most this many areas: each one is a pass over the quads that reach into it.
inline constexpr size_t kMostChangedAreas = 6;
// Past this share of the screen a whole frame costs about the same and is simpler.
inline constexpr float kMostChangedShare = 0.5f;

// `shownReach` holds each item's reach of `shown`; the new items' reach comes from `backend`.
std::optional<ChangedAreas> changedAreas(const DrawList& shown, const std::vector<ScreenRect>& shownReach,
                                         const DrawList& next, RenderBackend& backend, Vec2 screen);

// Each item's reach as the backend gives it.
std::vector<ScreenRect> reachOf(const DrawList& list, RenderBackend& backend);

// Draws the list's changed areas over the kept frame: beginKeptFrame, each area with the quads
// that reach into it, endFrame.
void submitAreas(const DrawList& list, const ChangedAreas& changed, RenderBackend& backend);

}  // namespace engine
