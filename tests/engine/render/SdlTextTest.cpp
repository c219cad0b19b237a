// The text backend's fonts: a character the text's own font lacks comes from another Noto font,
// mixed texts wrap and keep one baseline, and fonts are shared per file whatever the sizes drawn.
#include <gtest/gtest.h>

#include <memory>

#include "engine/sdl/FontShelf.h"
#include "engine/sdl/SdlText.h"
#include "support/SoftwareRenderer.h"

namespace {

using engine::FontShelf;
using engine::TextAlign;

class TextFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(screen.renderer) << SDL_GetError();
    text = std::make_unique<engine::SdlText>(screen.renderer, false);
  }
  testsupport::SoftwareRenderer screen;
  std::unique_ptr<engine::SdlText> text;
  FontShelf shelf;
};

struct MixedCase {
  const char* text;
  const char* hint;
  size_t runs;  // fonts the text needs
};

TEST_F(TextFonts, ACharacterTheTextsFontLacksComesFromAnotherNotoFont) {
  // The Thai font has no Latin letters: a Latin name in the Thai list once drew empty boxes.
  const auto thai = FontShelf::findFont("Noto Sans Thai");
  ASSERT_TRUE(thai);
  for (const MixedCase& c : {MixedCase{"English", "th", 1}, MixedCase{"Tiếng Việt", "th", 1},
                             MixedCase{"ไทย English", "th", 2}, MixedCase{"ไทย", "en", 1},
                             MixedCase{"English · 한국어 · ไทย", "en", 2} /* the Korean face has Latin */, MixedCase{"日本語", "ko", 1},
                             MixedCase{"简体中文 ไทย", "cn", 2}}) {
    std::vector<char32_t> missing;
    const auto runs = shelf.runs(c.text, c.hint, &missing);
    EXPECT_TRUE(missing.empty()) << c.text << " / " << c.hint;
    EXPECT_EQ(runs.size(), c.runs) << c.text << " / " << c.hint;
    EXPECT_TRUE(text->missingGlyphs(c.text, c.hint).empty()) << c.text;
    EXPECT_TRUE(text->render(c.text, c.hint, 30, 0, TextAlign::Center).texture) << c.text;
  }
  // The Latin run of the Thai list is not drawn by the Thai font, and the Thai run still is.
  const auto runs = shelf.runs("ไทย English", "th");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].face, *thai);
  EXPECT_NE(runs[1].face, *thai);
  EXPECT_EQ(runs[1].begin, std::string("ไทย ").size());
}

TEST_F(TextFonts, ACharacterNoFontHasIsReported) {
  const auto missing = text->missingGlyphs("A\U0010FFFDB", "en");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0], U'\U0010FFFD');
  EXPECT_TRUE(text->missingGlyphs("a\nb\tc", "en").empty()) << "line breaks and tabs are layout, not glyphs";
}

TEST_F(TextFonts, MixedTextsWrapWithinTheWidthAndStackLines) {
  const std::string mixed = "ภาษา English Español Tiếng Việt ไทย 日本語 한국어";
  const auto oneLine = text->render(mixed, "th", 32, 0, TextAlign::Center);
  const auto wrapped = text->render(mixed, "th", 32, 220, TextAlign::Left);
  ASSERT_TRUE(oneLine.texture && wrapped.texture);
  EXPECT_GT(oneLine.width, 220);
  EXPECT_LE(wrapped.width, 220);
  EXPECT_GE(wrapped.height, 3 * oneLine.height) << "the wrapped text takes several lines";
  // A line break starts a new line even without a width.
  const auto twoLines = text->render("ไทย\nEnglish", "th", 32, 0, TextAlign::Center);
  EXPECT_GT(twoLines.height, oneLine.height * 3 / 2);
  // A word wider than the line is broken between its characters rather than overflowing.
  const auto longWord = text->render("ไทยSupercalifragilistic", "th", 32, 90, TextAlign::Center);
  EXPECT_LE(longWord.width, 90);
}

TEST_F(TextFonts, OneFontIsOpenPerFileWhateverTheSizesAndIdleOnesClose) {
  // A resize storm asks for the same texts at ever new sizes.
  for (int px = 10; px < 130; ++px) {
    ASSERT_TRUE(text->render("Start", "en", px, 0, TextAlign::Center).texture) << px;
    text->render("시작", "ko", px, 0, TextAlign::Center);
    text->endFrame();
  }
  EXPECT_EQ(text->openFonts(), 2u) << "one Latin and one Korean face";
  const auto small = text->render("Sizes", "en", 12, 0, TextAlign::Center);
  const auto large = text->render("Sizes", "en", 96, 0, TextAlign::Center);
  EXPECT_GT(large.height, small.height * 6) << "a shared font is drawn at the size asked for";

  for (long i = 0; i <= FontShelf::kIdleFrames; ++i) text->endFrame();
  EXPECT_EQ(text->openFonts(), 0u) << "fonts no text uses are closed";
  EXPECT_TRUE(text->render("Again", "en", 40, 0, TextAlign::Center).texture) << "and open again when needed";
  EXPECT_EQ(text->openFonts(), 1u);
}

}  // namespace
