// Every interface text with a box fits it, in every language and at both of the player's text
// sizes: a button's label lies inside its button with a margin all round (a longer translation
// that wraps onto a second line would spill over the button's edge); any other text (a popup's
// question, the result panel's title and line, the menu's header and stand names, the title's
// lines, the photo panel's notices) inside its own rectangle; the first-day coach's tips, whose
// words the coach picks by the step (and by keys or touch, the ".keys" twins), inside the tip's
// bubble; and a text that follows the input (KeysWording) in both its wordings. Each is drawn by
// the game's text backend as the renderer draws it: asked for at the player's size, wrapped at
// its rectangle's width, stepped back towards its own size while taller than its rectangle. No
// word may be wider than the line, as the backend would then break it between two letters.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/sdl/SdlText.h"
#include "game/core/PlayerOptions.h"
#include "support/DeviceScreens.h"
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

// One text and where it must lie: drawn in `label` (its own rectangle), inside `outer` with
// `margin` all round. Boxes are in the design canvas's space, y up.
struct Label {
  std::string where;  // file and object
  Box outer, label;
  double margin;
  std::vector<std::string> keys;  // the texts it can say; none: its own `text`
  std::string text;
  double fontSize;
  engine::TextAlign align;
};

engine::TextAlign alignOf(const std::string& alignment) {
  if (alignment == "left") return engine::TextAlign::Left;
  if (alignment == "right") return engine::TextAlign::Right;
  return engine::TextAlign::Center;
}

// The design canvas, centred on its pivot: the box of every root element's parent.
constexpr Box kCanvas{-640, -960, 640, 960};

// Every text with a rectangle and words of its own (a key or a text; the ones the game fills at
// run time, a dropdown's choice or a file's place, are held by their own tests).
void collectLabels(const Json& object, const std::string& file, const Box& parent, const std::string& path,
                   bool parentIsButton, std::vector<Label>& out) {
  const Json* rect = component(object, "UIRect");
  const Box box = rect ? childBox(parent, *rect) : parent;
  const std::string here = path + "/" + object.value("name", "?");
  const Json* text = component(object, "Text");
  if (text && rect && (!text->value("key", "").empty() || !text->value("text", "").empty())) {
    // A button's label stays on the button, a text spread over its picture (a bubble, a plate)
    // on the picture; any other text in its own rectangle.
    const bool spread = vec(*rect, "anchorMin", {0.5, 0.5}).x == 0 && vec(*rect, "anchorMin", {0.5, 0.5}).y == 0 &&
                        vec(*rect, "anchorMax", {0.5, 0.5}).x == 1 && vec(*rect, "anchorMax", {0.5, 0.5}).y == 1;
    Label l{file + ": " + here, parentIsButton || spread ? parent : box, box, parentIsButton ? kMargin : 0.0, {},
            text->value("text", ""), text->value("fontSize", 40.0), alignOf(text->value("alignment", "center"))};
    if (const std::string key = text->value("key", ""); !key.empty()) {
      l.keys.push_back(key);
      if (component(object, "KeysWording")) l.keys.push_back(key + ".keys");
    }
    out.push_back(std::move(l));
  }
  if (object.contains("children"))
    for (const Json& child : object["children"])
      collectLabels(child, file, box, here, component(object, "Button") != nullptr, out);
}

std::vector<std::string> coachKeys(const Json& english) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : english.items())
    if (key.rfind("coach.", 0) == 0) keys.push_back(key);
  return keys;
}

std::vector<Label> everyLabel() {
  const Json english = readJson(kContent / "locales" / "en.json");
  std::vector<Label> labels;
  for (const char* folder : {"scenes", "templates"})
    for (const auto& entry : fs::recursive_directory_iterator(kContent / folder)) {
      if (entry.path().extension() != ".json") continue;
      const Json doc = readJson(entry.path());
      const std::string name = fs::relative(entry.path(), kContent).string();
      if (doc.contains("objects"))
        for (const Json& o : doc["objects"]) collectLabels(o, name, kCanvas, "", false, labels);
      if (doc.contains("root")) collectLabels(doc["root"], name, kCanvas, "", false, labels);
    }
  // The coach's tip says whatever the step asks: every coach text.
  for (Label& l : labels)
    if (l.where.find("/Coach/CoachCanvas/Tip/Text") != std::string::npos) l.keys = coachKeys(english);
  return labels;
}

struct Fonts {
  testsupport::SoftwareRenderer screen;
  std::unique_ptr<engine::SdlText> text;
  Fonts() {
    if (screen.renderer) text = std::make_unique<engine::SdlText>(screen.renderer, false);
  }
};

// Languages that break a line between any two characters; the others only at spaces.
bool breaksAnywhere(const std::string& code) { return code == "cn" || code == "tw" || code == "ja"; }

// How many screen pixels a design pixel is on a screen: the reference layout (1280 x 1920)
// fitted whole, as every canvas's scaler and limiter choose.
double designScale(double w, double h) { return std::min(w / 1280, h / 1920); }

// The screens the game is laid out on: every device screen, and the picture tests' phone and
// landscape window. A small screen's sizes round differently and its hinted letters are wider
// for their size, so a text that fits at the design size can still overflow there.
std::vector<double> screenScales() {
  std::vector<double> scales = {1.0, designScale(720, 1560), designScale(1920, 1080)};
  for (const testsupport::DeviceScreen& d : testsupport::deviceScreens())
    scales.push_back(designScale(d.pxWidth(), d.pxHeight()));
  std::sort(scales.begin(), scales.end());
  scales.erase(std::unique(scales.begin(), scales.end(), [](double a, double b) { return std::fabs(a - b) < 1e-3; }),
               scales.end());
  return scales;
}

// Drawn as the renderer draws it on a screen of `screen` px per design px, at `scale` times its
// size: the words lie inside `outer` with the margin all round, centred in the label's height, and
// no word is broken across lines.
void expectInside(engine::SdlText& text, const std::string& words, const std::string& code, const Label& l,
                  double screen, float scale) {
  const int own = static_cast<int>(std::lround(l.fontSize * screen));
  const int asked = static_cast<int>(std::lround(l.fontSize * screen * scale));
  const int wrap = static_cast<int>(l.label.w() * screen);
  const double boxHeight = l.label.h() * screen;
  const auto drawn = text.renderFitting(words, code, asked, own, wrap, static_cast<float>(boxHeight), l.align);
  ASSERT_TRUE(drawn.texture);
  // In screen px from the outer box's bottom-left corner.
  const Box outer{0, 0, l.outer.w() * screen, l.outer.h() * screen};
  const double labelLeft = (l.label.minX - l.outer.minX) * screen, labelBottom = (l.label.minY - l.outer.minY) * screen;
  double left = labelLeft + (wrap - drawn.width) / 2.0;
  if (l.align == engine::TextAlign::Left) left = labelLeft;
  if (l.align == engine::TextAlign::Right) left = labelLeft + wrap - drawn.width;
  const double bottom = labelBottom + (boxHeight - drawn.height) / 2;
  // Sizes and places are whole screen pixels: one of rounding is no spill.
  const double margin = l.margin * screen - 1;
  EXPECT_GE(left - outer.minX, margin);
  EXPECT_GE(outer.maxX - (left + drawn.width), margin);
  EXPECT_GE(bottom - outer.minY, margin);
  EXPECT_GE(outer.maxY - (bottom + drawn.height), margin);
  if (breaksAnywhere(code)) return;
  std::istringstream in(words);
  for (std::string word; in >> word;) {
    const auto alone = text.render(word, code, drawn.px, 0, l.align);
    EXPECT_LE(alone.width, wrap) << "\"" << word << "\" is wider than the line at " << drawn.px << " px";
  }
}

std::vector<std::string> localeCodes() {
  std::vector<std::string> codes;
  const Json list = readJson(kContent / "locales" / "locales.json");
  for (const Json& entry : list.at("locales")) codes.push_back(entry.at("code"));
  return codes;
}

const float kTextScales[] = {1.0f, game::options::kLargeTextScale};

// What the game puts in a text's place holder.
std::string filled(std::string words) {
  if (const size_t at = words.find("{0}"); at != std::string::npos) words.replace(at, 3, "4");
  return words;
}

TEST(InterfaceTexts, EveryTextLiesInsideItsBoxInEveryLanguageAtBothTextSizes) {
  const auto labels = everyLabel();
  // Buttons' labels, the popups' questions, the result panel's lines, the coach's tip.
  for (const char* must : {"btnMainMenu/Label", "PopupExit/ImagePopup/TextQuit", "ResultCanvas/Score",
                           "ResultCanvas/Title", "CoachCanvas/Tip/Text", "TextTapToStart", "SaveFailedNotice/Why"})
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const Label& l) { return l.where.find(must) != std::string::npos; }))
        << must << " is not among the texts";
  Fonts fonts;
  ASSERT_TRUE(fonts.text) << SDL_GetError();
  const Json english = readJson(kContent / "locales" / "en.json");
  const std::vector<double> screens = screenScales();
  for (const float scale : kTextScales)
    for (const std::string& code : localeCodes()) {
      const Json strings = readJson(kContent / "locales" / (code + ".json"));
      for (const Label& l : labels) {
        std::vector<std::string> said;
        for (const std::string& key : l.keys) {
          EXPECT_TRUE(strings.contains(key)) << key << " in " << code << " (" << l.where << ")";
          if (strings.contains(key)) said.push_back(filled(strings[key]));
        }
        if (l.keys.empty() && !l.text.empty()) said.push_back(l.text);
        for (const std::string& words : said)
          for (const double screen : screens) {
            SCOPED_TRACE(l.where + " in " + code + " at " + std::to_string(scale) + "x on a screen of " +
                         std::to_string(screen) + " px per design px: \"" + words + "\"");
            expectInside(*fonts.text, words, code, l, screen, scale);
          }
      }
    }
  // Every coach step has its keys wording.
  ASSERT_GT(coachKeys(english).size(), 8u);
  for (const std::string& key : coachKeys(english)) {
    const bool twin = key.size() > 5 && key.compare(key.size() - 5, 5, ".keys") == 0;
    if (!twin) {
      EXPECT_TRUE(english.contains(key + ".keys")) << key << " has no keys wording";
    }
  }
}

// A text that follows the input: its keys twin is there in every language and, drawn as the game
// draws it at either text size, takes no more room than its rectangle or, where the language's
// touch words already need more (a tall script's line), than those.
TEST(KeysWording, EveryTextThatFollowsTheInputHasItsKeysWordsInEveryLanguageAndTheyFit) {
  std::vector<Label> texts;
  for (const Label& l : everyLabel())
    if (l.keys.size() == 2 && l.keys[1] == l.keys[0] + ".keys") texts.push_back(l);
  ASSERT_FALSE(texts.empty());
  Fonts fonts;
  ASSERT_TRUE(fonts.text) << SDL_GetError();
  for (const float scale : kTextScales)
    for (const std::string& code : localeCodes()) {
      const Json strings = readJson(kContent / "locales" / (code + ".json"));
      for (const Label& l : texts) {
        ASSERT_TRUE(strings.contains(l.keys[0])) << l.keys[0] << " in " << code;
        ASSERT_TRUE(strings.contains(l.keys[1])) << l.keys[1] << " in " << code;
        const std::string touchWords = strings[l.keys[0]], keysWords = strings[l.keys[1]];
        SCOPED_TRACE(l.where + " in " + code + " at " + std::to_string(scale) + "x: \"" + keysWords + "\"");
        const int width = static_cast<int>(l.label.w());
        const int own = static_cast<int>(std::lround(l.fontSize)), asked = static_cast<int>(std::lround(l.fontSize * scale));
        const float height = static_cast<float>(l.label.h());
        const auto touch = fonts.text->renderFitting(touchWords, code, asked, own, width, height, l.align);
        const auto keys = fonts.text->renderFitting(keysWords, code, asked, own, width, height, l.align);
        ASSERT_TRUE(touch.texture && keys.texture);
        EXPECT_LE(keys.width, width);
        EXPECT_LE(keys.height, std::max(static_cast<double>(touch.height), l.label.h())) << "it wraps onto more lines";
      }
    }
}

}  // namespace
