// Every text of every language draws with real glyphs: each string of each locale file, and every
// language's own name in the language list as each locale shows it, goes through the game's text
// backend, which must find a font for every character and make a picture of it, at its own size
// and at the larger text size.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/sdl/SdlText.h"
#include "support/SoftwareRenderer.h"

namespace fs = std::filesystem;

namespace {

const fs::path kLocales = fs::path(SUGAR_CONTENT_DIR) / "locales";

nlohmann::json readJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, true, true);
}

// Every string inside a document, with where it sits.
void collectStrings(const nlohmann::json& node, const std::string& at, std::vector<std::pair<std::string, std::string>>& out) {
  if (node.is_string()) out.emplace_back(at, node.get<std::string>());
  else if (node.is_object())
    for (auto& [k, v] : node.items()) collectStrings(v, at + "/" + k, out);
  else if (node.is_array())
    for (size_t i = 0; i < node.size(); ++i) collectStrings(node[i], at + "/" + std::to_string(i), out);
}

std::string hex(const std::vector<char32_t>& cps) {
  std::string s;
  for (char32_t cp : cps) {
    char buf[16];
    std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(cp));
    s += buf;
  }
  return s;
}

class LocaleGlyphs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(screen.renderer) << SDL_GetError();
    text = std::make_unique<engine::SdlText>(screen.renderer, false);
  }

  // Fails for a text with a character no font has, or that makes no picture.
  void expectDrawn(const std::string& where, const std::string& s, const std::string& code) {
    if (s.empty()) return;
    const auto missing = text->missingGlyphs(s, code);
    EXPECT_TRUE(missing.empty()) << where << " \"" << s << "\" in " << code << ": no font has" << hex(missing);
    // At its own size and at the player's larger text size.
    for (const int px : {40, 48})
      EXPECT_TRUE(text->render(s, code, px, 600, engine::TextAlign::Center).texture) << where << " \"" << s << "\" at " << px;
  }

  testsupport::SoftwareRenderer screen;
  std::unique_ptr<engine::SdlText> text;
};

std::vector<std::string> localeCodes() {
  std::vector<std::string> codes;
  const nlohmann::json list = readJson(kLocales / "locales.json");
  for (auto& entry : list.at("locales")) codes.push_back(entry.at("code"));
  return codes;
}

TEST_F(LocaleGlyphs, EveryStringOfEveryLocaleHasAFontForEachCharacter) {
  const auto codes = localeCodes();
  ASSERT_FALSE(codes.empty());
  for (const std::string& code : codes) {
    const fs::path file = kLocales / (code + ".json");
    ASSERT_TRUE(fs::exists(file)) << file;
    std::vector<std::pair<std::string, std::string>> strings;
    collectStrings(readJson(file), code + ".json", strings);
    EXPECT_FALSE(strings.empty()) << file;
    for (auto& [where, s] : strings) expectDrawn(where, s, code);
  }
}

TEST_F(LocaleGlyphs, EveryLanguageNameDrawsInEveryLocalesList) {
  std::vector<std::pair<std::string, std::string>> names;
  collectStrings(readJson(kLocales / "locales.json"), "locales.json", names);
  const auto codes = localeCodes();
  ASSERT_EQ(names.size(), 2 * codes.size()) << "a code and a name per language";
  for (const std::string& code : codes)
    for (auto& [where, name] : names) expectDrawn(where, name, code);
}

}  // namespace
