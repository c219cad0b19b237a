// A button's words sit on the button: in every language, the words of every text that is a
// button's own child, drawn by the game's text backend at the text's size and wrapped and placed
// in the text's rectangle as the game does, lie inside the button with a margin all round (a
// longer translation that wraps onto a second line would spill over the button's edge). The
// player's larger text steps back towards the text's own size when it outgrows its box, so the
// own size is the one that must fit.
//
// The first-day coach's tips, whose words the coach picks by the step (and by keys or touch, the
// ".keys" twins), lie inside the tip's bubble the same way, and a text that follows the input
// (KeysWording) has its keys twin in every language, inside the text's own rectangle.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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

struct Fonts {
  testsupport::SoftwareRenderer screen;
  std::unique_ptr<engine::SdlText> text;
  Fonts() {
    if (screen.renderer) text = std::make_unique<engine::SdlText>(screen.renderer, false);
  }
};

// Drawn at one screen pixel per design pixel, wrapped at the rectangle's width and centred in
// its height, as the game draws it: the words lie inside `outer` with the margin all round.
void expectInside(engine::SdlText& text, const std::string& words, const std::string& code, const Label& l) {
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

std::vector<std::string> localeCodes() {
  std::vector<std::string> codes;
  const Json list = readJson(kContent / "locales" / "locales.json");
  for (const Json& entry : list.at("locales")) codes.push_back(entry.at("code"));
  return codes;
}

const Json* childNamed(const Json& object, const std::string& name) {
  if (object.contains("children"))
    for (const Json& child : object["children"])
      if (child.value("name", "") == name) return &child;
  return nullptr;
}

TEST(ButtonLabels, TheirWordsLieInsideTheirButtonInEveryLanguage) {
  const auto labels = everyButtonLabel();
  ASSERT_FALSE(labels.empty());
  Fonts fonts;
  ASSERT_TRUE(fonts.text) << SDL_GetError();
  for (const std::string& code : localeCodes()) {
    const Json strings = readJson(kContent / "locales" / (code + ".json"));
    for (const Label& l : labels) {
      const std::string words = !l.key.empty() && strings.contains(l.key) ? strings[l.key].get<std::string>() : l.text;
      if (words.empty()) continue;
      SCOPED_TRACE(l.where + " in " + code + ": \"" + words + "\"");
      expectInside(*fonts.text, words, code, l);
    }
  }
}

// Every tip the coach can show ("coach.<step>" and the like, each with its ".keys" twin) in every
// language, in the day's tip bubble.
TEST(CoachTips, TheirWordsAndTheirKeysWordsLieInsideTheTipInEveryLanguage) {
  const std::string scene = "scenes/MainGameScene.json";
  const Json doc = readJson(kContent / scene);
  const Json* tip = nullptr;
  for (const Json& o : doc["objects"])
    if (o.value("name", "") == "Coach")
      if (const Json* canvas = childNamed(o, "CoachCanvas")) tip = childNamed(*canvas, "Tip");
  ASSERT_TRUE(tip) << "Coach/CoachCanvas/Tip in " << scene;
  const Json* words = childNamed(*tip, "Text");
  ASSERT_TRUE(words && component(*words, "Text") && component(*tip, "UIRect") && component(*words, "UIRect"));
  const Vec size = vec(*component(*tip, "UIRect"), "sizeDelta", {100, 100});
  const Box bubble{-size.x / 2, -size.y / 2, size.x / 2, size.y / 2};
  const Json& text = *component(*words, "Text");
  const Label l{scene + ": Coach tip", bubble, childBox(bubble, *component(*words, "UIRect")), "", "",
                text.value("fontSize", 40.0), alignOf(text.value("alignment", "center"))};
  const Json english = readJson(kContent / "locales" / "en.json");
  std::vector<std::string> keys;
  for (const auto& [key, value] : english.items())
    if (key.rfind("coach.", 0) == 0) keys.push_back(key);
  ASSERT_GT(keys.size(), 8u);
  Fonts fonts;
  ASSERT_TRUE(fonts.text) << SDL_GetError();
  for (const std::string& code : localeCodes()) {
    const Json strings = readJson(kContent / "locales" / (code + ".json"));
    for (const std::string& key : keys) {
      const bool twin = key.size() > 5 && key.compare(key.size() - 5, 5, ".keys") == 0;
      if (!twin) {
        EXPECT_TRUE(english.contains(key + ".keys")) << key << " has no keys wording";
      }
      ASSERT_TRUE(strings.contains(key)) << key << " in " << code;
      const std::string said = strings[key];
      SCOPED_TRACE(key + " in " + code + ": \"" + said + "\"");
      expectInside(*fonts.text, said, code, l);
    }
  }
}

// A text that follows the input: its keys twin is there in every language and, drawn as the game
// draws it, takes no more room than its rectangle or, where the language's touch words already
// need more (a tall script's line), than those.
TEST(KeysWording, EveryTextThatFollowsTheInputHasItsKeysWordsInEveryLanguageAndTheyFit) {
  std::vector<Label> texts;
  std::function<void(const Json&, const std::string&)> collect = [&](const Json& object, const std::string& file) {
    const Json* rect = component(object, "UIRect");
    const Json* text = component(object, "Text");
    if (component(object, "KeysWording") && rect && text) {
      const Vec size = vec(*rect, "sizeDelta", {100, 100});
      const Box own{-size.x / 2, -size.y / 2, size.x / 2, size.y / 2};
      texts.push_back({file + ": " + object.value("name", "?"), own, own, text->value("key", ""), "",
                       text->value("fontSize", 40.0), alignOf(text->value("alignment", "center"))});
    }
    if (object.contains("children"))
      for (const Json& child : object["children"]) collect(child, file);
  };
  for (const auto& entry : fs::directory_iterator(kContent / "scenes")) {
    const Json doc = readJson(entry.path());
    for (const Json& o : doc.value("objects", Json::array())) collect(o, entry.path().filename().string());
  }
  ASSERT_FALSE(texts.empty());
  Fonts fonts;
  ASSERT_TRUE(fonts.text) << SDL_GetError();
  for (const std::string& code : localeCodes()) {
    const Json strings = readJson(kContent / "locales" / (code + ".json"));
    for (const Label& l : texts) {
      ASSERT_FALSE(l.key.empty()) << l.where << " follows the input but has no key";
      ASSERT_TRUE(strings.contains(l.key)) << l.key << " in " << code;
      ASSERT_TRUE(strings.contains(l.key + ".keys")) << l.key << ".keys in " << code;
      const std::string touchWords = strings[l.key], keysWords = strings[l.key + ".keys"];
      SCOPED_TRACE(l.where + " in " + code + ": \"" + keysWords + "\"");
      const int width = static_cast<int>(l.label.w());
      const auto touch = fonts.text->render(touchWords, code, static_cast<int>(l.fontSize), width, l.align);
      const auto keys = fonts.text->render(keysWords, code, static_cast<int>(l.fontSize), width, l.align);
      ASSERT_TRUE(touch.texture && keys.texture);
      EXPECT_LE(keys.width, width);
      EXPECT_LE(keys.height, std::max(static_cast<double>(touch.height), l.label.h())) << "it wraps onto more lines";
    }
  }
}

}  // namespace
