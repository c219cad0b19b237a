#pragma once
// The stage menu's settings popup from its shipped template, open on a screen of a given size, in
// one language, at a text size, with its language list open: what the popup's layout tests measure.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../GameWorld.h"
#include "app/LocalizedTexts.h"
#include "engine/platform/Localization.h"
#include "engine/render/Dropdown.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Text.h"
#include "engine/render/TextSource.h"

namespace settingstest {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SettingsPopupWorld : public gametest::GameWorld {
 public:
  SettingsPopupWorld(engine::Vec2 screen, int locale, float textScale) : backend(screen) {
    input.setScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    l10n.initialize(SUGAR_CONTENT_DIR, prefs, "en_US");
    l10n.select(locale);
    world.setService(&l10n);
    world.setService<engine::TextSource>(&texts);
    world.setService<engine::RenderBackend>(&backend);
    scale.factor = textScale;
    world.setService(&scale);
    content.write("templates/frontend/PopupSet.json",
                  readFile(fs::path(SUGAR_CONTENT_DIR) / "templates/frontend/PopupSet.json"));
    writeScene("Menu", R"({ "objects": [ { "template": "frontend/PopupSet" } ] })");
    loadNow("Menu");
    step();
    if (engine::GameObject* o = world.find("LanguageDropdown", true)) dropdown = o->getComponent<engine::Dropdown>();
    if (dropdown) dropdown->show();
    step();
  }
  ~SettingsPopupWorld() {
    world.setService<engine::RenderBackend>(nullptr);
    world.setService<engine::TextScale>(nullptr);
    world.setService<engine::TextSource>(nullptr);
    world.setService<engine::Localization>(nullptr);
  }
  SettingsPopupWorld(const SettingsPopupWorld&) = delete;
  SettingsPopupWorld& operator=(const SettingsPopupWorld&) = delete;

  engine::Localization l10n;
  app::LocalizedTexts texts{l10n};
  engine::TextScale scale;
  engine::NullRenderBackend backend;
  engine::Dropdown* dropdown = nullptr;
};

}  // namespace settingstest
