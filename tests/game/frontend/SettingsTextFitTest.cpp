// The settings popup's texts fit their boxes in every language, at the player's own text size and
// at the larger one, on a tall phone and a landscape screen, with the language list open: each
// text as the draw list asks for it goes through the game's text backend, stepping back towards
// its own size as the renderer does, and must come out no taller and no wider than its box.
#include <gtest/gtest.h>

#include <cmath>

#include "SettingsPopupWorld.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/SdlText.h"
#include "game/core/PlayerOptions.h"
#include "support/SoftwareRenderer.h"

namespace {

using settingstest::SettingsPopupWorld;

TEST(SettingsTextFit, EveryTextFitsItsBoxInEveryLanguageAtBothTextSizes) {
  testsupport::SoftwareRenderer screen;
  ASSERT_TRUE(screen.renderer) << SDL_GetError();
  engine::SdlText backend(screen.renderer, false);
  const engine::Vec2 shapes[] = {{720, 1560}, {1920, 1080}};
  size_t locales = 0;
  {
    SettingsPopupWorld probe({1280, 1920}, 0, 1);
    locales = probe.l10n.locales().size();
  }
  ASSERT_GT(locales, 1u);
  for (const float textScale : {1.0f, game::options::kLargeTextScale})
    for (const engine::Vec2 shape : shapes)
      for (size_t locale = 0; locale < locales; ++locale) {
        SettingsPopupWorld w(shape, static_cast<int>(locale), textScale);
        SCOPED_TRACE(w.l10n.selectedCode() + " at " + std::to_string(textScale) + "x on " +
                     std::to_string(static_cast<int>(shape.x)) + "x" + std::to_string(static_cast<int>(shape.y)));
        int texts = 0;
        for (const engine::DrawItem& item : engine::DrawList::build(w.world).items) {
          if (item.kind != engine::DrawItem::Kind::Text) continue;
          ++texts;
          const auto r = backend.renderFitting(item.text, item.fontHint, static_cast<int>(std::lround(item.fontPx)),
                                               static_cast<int>(std::lround(item.leastFontPx)),
                                               static_cast<int>(item.size.x), item.size.y, item.align);
          ASSERT_TRUE(r.texture) << item.text;
          EXPECT_LE(r.height, item.size.y + 1) << "\"" << item.text << "\" stands taller than its box";
          EXPECT_LE(r.width, item.size.x + 1) << "\"" << item.text << "\" is wider than its box";
        }
        // The title, five rows' labels, the tips button, the chosen language and the list's names.
        EXPECT_GE(texts, 8 + static_cast<int>(locales));
      }
}

}  // namespace
