// The settings popup's open language list stays inside the popup's card, and so on the screen, in
// every language, at both text sizes, on every device screen of the layout tests and on the
// picture tests' shapes.
#include <gtest/gtest.h>

#include "SettingsPopupWorld.h"
#include "engine/render/UISystem.h"
#include "game/core/PlayerOptions.h"
#include "support/DeviceScreens.h"

namespace {

using settingstest::SettingsPopupWorld;

bool inside(const engine::ScreenRect& r, const engine::ScreenRect& room) {
  constexpr float eps = 0.5f;
  return r.x >= room.x - eps && r.y >= room.y - eps && r.x + r.w <= room.x + room.w + eps &&
         r.y + r.h <= room.y + room.h + eps;
}

std::string describe(const engine::ScreenRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

TEST(SettingsLanguageList, TheOpenListStaysInsideTheCardInEveryLanguageSizeAndScreen) {
  std::vector<std::pair<std::string, engine::Vec2>> screens = {
      {"phone picture", {720, 1560}}, {"tablet picture", {1200, 1600}}, {"desktop picture", {1920, 1080}}};
  for (const auto& d : testsupport::deviceScreens())
    screens.push_back({d.describe(), {static_cast<float>(d.pxWidth()), static_cast<float>(d.pxHeight())}});
  ASSERT_FALSE(testsupport::deviceScreens().empty());
  const int locales = static_cast<int>(SettingsPopupWorld({1280, 1920}, 0, 1).l10n.locales().size());
  for (const auto& [what, screen] : screens)
    for (const float textScale : {1.0f, game::options::kLargeTextScale})
      for (int locale = 0; locale < locales; ++locale) {
        SettingsPopupWorld w(screen, locale, textScale);
        SCOPED_TRACE(what + ", " + w.l10n.selectedCode() + " at " + std::to_string(textScale) + "x");
        ASSERT_TRUE(w.dropdown && w.dropdown->isOpen());
        const auto card = engine::UISystem::screenRect(*w.world.find("Card"));
        const auto list = engine::UISystem::screenRect(*w.dropdown->list());
        ASSERT_TRUE(card && list);
        EXPECT_TRUE(inside(*list, *card)) << "list " << describe(*list) << ", card " << describe(*card);
        EXPECT_TRUE(inside(*list, {0, 0, screen.x, screen.y})) << "list " << describe(*list);
        EXPECT_EQ(w.dropdown->list()->children().size(), static_cast<size_t>(locales)) << "a row per language";
      }
}

}  // namespace
