// A button's words sit on the button: in every language, the words of every text that is a
// button's own child, drawn by the game's text backend at the text's size and wrapped and placed
// in the text's rectangle as the game does, lie inside the button with a margin all round (a
// longer translation that wraps onto a second line would spill over the button's edge). The
// player's larger text steps back towards the text's own size when it outgrows its box, so the
// own size is the one that must fit.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/sdl/SdlText.h"
#include "support/SoftwareRenderer.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const fs::path kContent = fs::path(SUGAR_CONTENT_DIR);
// Design pixels between a label's rectangle and its button's edge, all round.
constexpr double kMargin = 10;

Json readJson(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, true, true);
}

const Json* component(const Json& object, const std::string& type) {
  if (!object.contains("components")) return nullptr;
  for (const Json& c : object["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

struct Vec {
  double x = 0, y = 0;
};
Vec vec(const Json& rect, const char* field, Vec fallback) {
  if (!rect.contains(field)) return fallback;
  return {rect[field][0].get<double>(), rect[field][1].get<double>()};
}

// A rectangle in its parent's space, origin at the parent's pivot, y up, as the interface lays it
// out: anchors on the parent's rectangle, the pivot placed at the anchors' pivot point plus the
// anchored position.
struct Box {
  double minX, minY, maxX, maxY;
  double w() const { return maxX - minX; }
  double h() const { return maxY - minY; }
};
Box childBox(const Box& parent, const Json& rect) {
  const Vec aMin = vec(rect, "anchorMin", {0.5, 0.5}), aMax = vec(rect, "anchorMax", {0.5, 0.5});
  const Vec pivot = vec(rect, "pivot", {0.5, 0.5}), at = vec(rect, "anchoredPosition", {0, 0});
  const Vec delta = vec(rect, "sizeDelta", {100, 100});
  const double a0x = parent.minX + parent.w() * aMin.x, a1x = parent.minX + parent.w() * aMax.x;
  const double a0y = parent.minY + parent.h() * aMin.y, a1y = parent.minY + parent.h() * aMax.y;
  const double w = a1x - a0x + delta.x, h = a1y - a0y + delta.y;
  const double px = a0x + (a1x - a0x) * pivot.x + at.x, py = a0y + (a1y - a0y) * pivot.y + at.y;
  return {px - w * pivot.x, py - h * pivot.y, px + w * (1 - pivot.x), py + h * (1 - pivot.y)};
}

struct Label {
  std::string where;  // file and button
  Box button, label;
  std::string key, text;
  double fontSize;
  engine::TextAlign align;
};

engine::TextAlign alignOf(const std::string& alignment) {
  if (alignment == "left") return engine::TextAlign::Left;
  if (alignment == "right") return engine::TextAlign::Right;
  return engine::TextAlign::Center;
}

void collectLabels(const Json& object, const std::string& file, std::vector<Label>& out) {
  const Json* rect = component(object, "UIRect");
  if (component(object, "Button") && rect && object.contains("children")) {
    const Vec size = vec(*rect, "sizeDelta", {100, 100}), pivot = vec(*rect, "pivot", {0.5, 0.5});
    const Box button{-size.x * pivot.x, -size.y * pivot.y, size.x * (1 - pivot.x), size.y * (1 - pivot.y)};
    for (const Json& child : object["children"]) {
      const Json* text = component(child, "Text");
      const Json* childRect = component(child, "UIRect");
      if (!text || !childRect) continue;
      out.push_back({file + ": " + object.value("name", "?") + "/" + child.value("name", "?"), button,
                     childBox(button, *childRect), text->value("key", ""), text->value("text", ""),
                     text->value("fontSize", 40.0), alignOf(text->value("alignment", "center"))});
    }
  }
  if (object.contains("children"))
    for (const Json& child : object["children"]) collectLabels(child, file, out);
}

std::vector<Label> everyButtonLabel() {
  std::vector<Label> labels;
  for (const char* folder : {"scenes", "templates"})
    for (const auto& entry : fs::recursive_directory_iterator(kContent / folder)) {
      if (entry.path().extension() != ".json") continue;
      const Json doc = readJson(entry.path());
      const std::string name = fs::relative(entry.path(), kContent).string();
      if (doc.contains("objects"))
        for (const Json& o : doc["objects"]) collectLabels(o, name, labels);
      if (doc.contains("root")) collectLabels(doc["root"], name, labels);
    }
  return labels;
}

TEST(ButtonLabels, TheirWordsLieInsideTheirButtonInEveryLanguage) {
  const auto labels = everyButtonLabel();
  ASSERT_FALSE(labels.empty());
  testsupport::SoftwareRenderer screen;
  ASSERT_TRUE(screen.renderer) << SDL_GetError();
  engine::SdlText text(screen.renderer, false);
  const Json list = readJson(kContent / "locales" / "locales.json");
  for (const Json& entry : list.at("locales")) {
    const std::string code = entry.at("code");
    const Json strings = readJson(kContent / "locales" / (code + ".json"));
    for (const Label& l : labels) {
      const std::string words = !l.key.empty() && strings.contains(l.key) ? strings[l.key].get<std::string>() : l.text;
      if (words.empty()) continue;
      SCOPED_TRACE(l.where + " in " + code + ": \"" + words + "\"");
      // Drawn at one screen pixel per design pixel, wrapped at the rectangle's width and centred
      // in its height, as the game draws it.
      const auto drawn = text.render(words, code, static_cast<int>(l.fontSize), static_cast<int>(l.label.w()), l.align);
      ASSERT_TRUE(drawn.texture);
      double left = l.label.minX + (l.label.w() - drawn.width) / 2;
      if (l.align == engine::TextAlign::Left) left = l.label.minX;
      if (l.align == engine::TextAlign::Right) left = l.label.maxX - drawn.width;
      const double bottom = l.label.minY + (l.label.h() - drawn.height) / 2;
      EXPECT_GE(left - l.button.minX, kMargin);
      EXPECT_GE(l.button.maxX - (left + drawn.width), kMargin);
      EXPECT_GE(bottom - l.button.minY, kMargin);
      EXPECT_GE(l.button.maxY - (bottom + drawn.height), kMargin);
    }
  }
}

}  // namespace
