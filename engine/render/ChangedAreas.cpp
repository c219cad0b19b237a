#include "engine/render/ChangedAreas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// A rectangle of whole pixels, [x0, x1) × [y0, y1).
struct Box {
  long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  long area() const { return (x1 - x0) * (y1 - y0); }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Box unite(const Box& a, const Box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The pixels a reach can touch, with one to spare for filtering at its edges, cut to the screen.
Box pixelsOf(const ScreenRect& r, Vec2 screen) {
  if (r.w <= 0 || r.h <= 0) return {};
  const auto lo = [](float v, float most) { return std::lround(std::clamp(std::floor(v) - 1, 0.0f, most)); };
  const auto hi = [](float v, float most) { return std::lround(std::clamp(std::ceil(v) + 1, 0.0f, most)); };
  return {lo(r.x, screen.x), lo(r.y, screen.y), hi(r.x + r.w, screen.x), hi(r.y + r.h, screen.y)};
}

bool meets(const ScreenRect& r, const ScreenRect& area) {
  return r.w > 0 && r.h > 0 && r.x < area.x + area.w && area.x < r.x + r.w && r.y < area.y + area.h &&
         area.y < r.y + r.h;
}

// Merges boxes that overlap enough to cost nothing more drawn as one, then the closest pairs
// until few are left.
void merge(std::vector<Box>& boxes) {
  for (;;) {
    long best = std::numeric_limits<long>::max();
    size_t bi = 0, bj = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const long grows = unite(boxes[i], boxes[j]).area() - boxes[i].area() - boxes[j].area();
        if (grows < best) best = grows, bi = i, bj = j;
      }
    if (boxes.size() < 2 || (best > 0 && boxes.size() <= kMostChangedAreas)) return;
    boxes[bi] = unite(boxes[bi], boxes[bj]);
    boxes.erase(boxes.begin() + static_cast<long>(bj));
  }
}

}  // namespace

std::vector<ScreenRect> reachOf(const DrawList& list, RenderBackend& backend) {
  std::vector<ScreenRect> out;
  out.reserve(list.items.size());
  for (const DrawItem& item : list.items) out.push_back(backend.reach(item));
  return out;
}

std::optional<ChangedAreas> changedAreas(const DrawList& shown, const std::vector<ScreenRect>& shownReach,
                                         const DrawList& next, RenderBackend& backend, Vec2 screen) {
  if (!(shown.clear == next.clear) || shownReach.size() != shown.items.size() || !(shown.masks == next.masks))
    return std::nullopt;
  const std::vector<DrawItem>& was = shown.items;
  const std::vector<DrawItem>& is = next.items;
  ChangedAreas out;
  out.reach.resize(is.size());
  std::vector<Box> boxes;
  const auto keep = [&](size_t from, size_t to) { out.reach[to] = shownReach[from]; };
  const auto changed = [&](std::optional<size_t> from, std::optional<size_t> to) {
    if (from) boxes.push_back(pixelsOf(shownReach[*from], screen));
    if (to) boxes.push_back(pixelsOf(out.reach[*to] = backend.reach(is[*to]), screen));
  };

  // The unchanged start and end; between them items pair up when as many are left on both sides.
  size_t head = 0;
  while (head < was.size() && head < is.size() && was[head] == is[head]) keep(head, head), ++head;
  size_t tail = 0;
  while (tail < was.size() - head && tail < is.size() - head &&
         was[was.size() - 1 - tail] == is[is.size() - 1 - tail]) {
    keep(was.size() - 1 - tail, is.size() - 1 - tail);
    ++tail;
  }
  const size_t wasMid = was.size() - head - tail, isMid = is.size() - head - tail;
  for (size_t k = 0; k < std::max(wasMid, isMid); ++k) {
    const size_t i = head + k;
    if (wasMid == isMid && was[i] == is[i]) keep(i, i);
    else if (wasMid == isMid) changed(i, i);
    else changed(k < wasMid ? std::optional(i) : std::nullopt, k < isMid ? std::optional(i) : std::nullopt);
  }

  std::erase_if(boxes, [](const Box& b) { return b.empty(); });
  merge(boxes);
  long total = 0;
  for (const Box& b : boxes) total += b.area();
  if (static_cast<float>(total) > kMostChangedShare * screen.x * screen.y) return std::nullopt;
  for (const Box& b : boxes)
    out.areas.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1 - b.x0),
                         static_cast<float>(b.y1 - b.y0)});
  // A masked run is drawn through whole layers: an area that meets one draws the whole frame.
  for (size_t i = 0; i < is.size(); ++i)
    if (is[i].maskRun >= 0)
      for (const ScreenRect& area : out.areas)
        if (meets(out.reach[i], area)) return std::nullopt;
  return out;
}

void submitAreas(const DrawList& list, const ChangedAreas& changed, RenderBackend& backend) {
  for (const DrawItem& item : list.items) backend.willDraw(item);
  for (const MaskRun& run : list.masks)
    for (const DrawItem& shape : run.shapes) backend.willDraw(shape);
  backend.beginKeptFrame();
  for (const ScreenRect& area : changed.areas) {
    backend.beginArea(area, list.clear);
    for (size_t i = 0; i < list.items.size(); ++i)
      if (list.items[i].maskRun < 0 && meets(changed.reach[i], area)) backend.draw(list.items[i]);
    backend.endArea();
  }
  backend.endFrame();
}

}  // namespace engine
