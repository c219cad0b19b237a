#pragma once
// A backend for headless runs and tests: records what it was asked to draw and rasterises
// nothing. Picture sizes come from a lookup the caller gives (the SVG reader in a headless run,
// a table in tests), so layout and screen rectangles work without pictures.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
 public:
  using SizeLookup = std::function<std::optional<Vec2>(const std::string& picture)>;

  explicit NullRenderBackend(Vec2 outputSize = {1280, 1920}, SizeLookup sizes = nullptr)
      : size_(outputSize), lookup_(std::move(sizes)) {}

  // What the last frame did: every drawn item in order, and the calls as words
  // ("begin", "draw", "layer", "endLayer inside"/"endLayer outside", "end", "present").
  std::vector<DrawItem> drawn;
  std::vector<std::string> calls;
  int framesPresented = 0;
  std::vector<ScreenRect> layerReach;  // each layer's reach in the last frame

  void setOutputSize(Vec2 size) { size_ = size; }
  // A fixed size for one picture (tests); wins over the lookup.
  void setPictureSize(const std::string& picture, Vec2 size) { fixed_[picture] = size; }

  Vec2 outputSize() const override { return size_; }
  std::optional<Vec2> pictureSize(const std::string& picture) override;
  void setPicture(const std::string& name, const Image& image) override;
  void removePicture(const std::string& name) override;
  void beginFrame(Color clear) override;
  void draw(const DrawItem& item) override;
  void beginLayer(const ScreenRect& reach) override {
    calls.push_back("layer");
    layerReach.push_back(reach);
  }
  void endLayer(const std::vector<DrawItem>& maskShapes, bool visibleInside) override;
  void endFrame() override { calls.push_back("end"); }
  void present() override;
  // An RGB image of the output size in the clear colour of the last frame.
  bool readRows(int top, int count, uint8_t* rgb) override;

 private:
  Vec2 size_;
  SizeLookup lookup_;
  std::map<std::string, Vec2> fixed_;
  Color clear_ = Color::black();
};

}  // namespace engine
