// The settings popup's targets are at least 48 dp (9 mm) both ways on every device screen of the
// layout tests (their layout holds in every language and text size): the toggle rows, the volume rows (a
// press anywhere on a row moves its slider there), the language dropdown and every row of its
// open list, the tips button and the close button, each measured by the area a touch reaches it
// through.
#include <gtest/gtest.h>

#include "SettingsPopupWorld.h"
#include "engine/render/UISystem.h"
#include "support/DeviceScreens.h"

namespace {

using settingstest::SettingsPopupWorld;

TEST(SettingsTouchTargets, EveryTargetIsLargeEnoughOnEveryDevice) {
  const char* targets[] = {"btnReduceMotion", "btnEasierSpin", "btnTextSize", "EffectRow", "MusicRow",
                           "LanguageDropdown", "btnTipsAgain",  "btnExit"};
  ASSERT_FALSE(testsupport::deviceScreens().empty());
  for (const auto& device : testsupport::deviceScreens()) {
        SettingsPopupWorld w({static_cast<float>(device.pxWidth()), static_cast<float>(device.pxHeight())}, 0, 1);
        SCOPED_TRACE(device.describe());
        std::vector<std::pair<std::string, engine::GameObject*>> all;
        for (const char* name : targets) all.push_back({name, w.world.find(name)});
        ASSERT_TRUE(w.dropdown && w.dropdown->isOpen());
        for (const auto& row : w.dropdown->list()->children()) all.push_back({row->name, row.get()});
        for (const auto& [name, object] : all) {
          ASSERT_TRUE(object) << name;
          const auto r = engine::UISystem::touchRect(*object);
          ASSERT_TRUE(r) << name;
          EXPECT_GE(device.dp(r->w), testsupport::kLeastTouchDp) << name << " is too narrow";
          EXPECT_GE(device.dp(r->h), testsupport::kLeastTouchDp) << name << " is too short";
        }
      }
}

}  // namespace
