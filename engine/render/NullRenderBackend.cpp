#include "engine/render/NullRenderBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::optional<Vec2> NullRenderBackend::pictureSize(const std::string& picture) {
  if (auto it = fixed_.find(picture); it != fixed_.end()) return it->second;
  if (lookup_) return lookup_(picture);
  return std::nullopt;
}

void NullRenderBackend::setPicture(const std::string& name, const Image& image) {
  fixed_["@" + name] = {static_cast<float>(image.width()), static_cast<float>(image.height())};
  picturesChanged();
}

void NullRenderBackend::removePicture(const std::string& name) {
  fixed_.erase("@" + name);
  picturesChanged();
}

void NullRenderBackend::beginFrame(Color clear) {
  drawn.clear();
  calls.clear();
  layerReach.clear();
  clear_ = clear;
  calls.push_back("begin");
}

void NullRenderBackend::draw(const DrawItem& item) {
  drawn.push_back(item);
  calls.push_back("draw");
}

void NullRenderBackend::endLayer(const std::vector<DrawItem>&, bool visibleInside) {
  calls.push_back(visibleInside ? "endLayer inside" : "endLayer outside");
}

void NullRenderBackend::present() {
  calls.push_back("present");
  ++framesPresented;
}

bool NullRenderBackend::readRows(int top, int count, uint8_t* rgb) {
  const int w = static_cast<int>(size_.x), h = static_cast<int>(size_.y);
  if (w <= 0 || top < 0 || count <= 0 || top + count > h) return false;
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  const uint8_t clear[3] = {byte(clear_.r), byte(clear_.g), byte(clear_.b)};
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(count) * 3;
  for (size_t i = 0; i < bytes; ++i) rgb[i] = clear[i % 3];
  return true;
}

}  // namespace engine
