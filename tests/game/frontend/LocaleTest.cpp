// The language dropdown: every shipped language by its own name with the present one chosen, and a
// pick that switches the texts at once and is kept for the next run.
#include "FrontWorld.h"
#include "app/LocalizedTexts.h"
#include "engine/platform/Localization.h"
#include "engine/render/Dropdown.h"
#include "engine/render/Text.h"
#include "engine/render/TextSource.h"
#include "game/frontend/LocaleDropdown.h"

namespace {

using namespace fronttest;

// Sets up the real shipped languages for a chosen system language and checks the dropdown that
// LocaleDropdown fills and listens to. The constructor registers the localization and text
// services with the world before it makes the components that need them, then steps once so that
// the list is filled. A pick runs from the dropdown through LocaleDropdown to the localization,
// and from there to the title's text and the stored preference.
class LocaleWorld : public FrontWorld {
 public:
  explicit LocaleWorld(const std::string& system) {
    l10n.initialize(SUGAR_CONTENT_DIR, prefs, system);
    world.setService(&l10n);
    world.setService<engine::TextSource>(&texts);
    GameObject* box = world.createObject("LanguageDropdown");
    dropdown = box->addComponent<engine::Dropdown>();
    label = world.createObject("Label", box)->addComponent<engine::Text>();
    title = world.createObject("Title")->addComponent<engine::Text>();
    title->key = "settings.title";
    locale = box->addComponent<game::LocaleDropdown>();
    locale->dropdown = dropdown;
    step();
  }
  ~LocaleWorld() {
    // The members l10n and texts are destroyed before the world, which belongs to a base class, so
    // both services are withdrawn here first.
    world.setService<engine::Localization>(nullptr);
    world.setService<engine::TextSource>(nullptr);
  }

  engine::Localization l10n;
  app::LocalizedTexts texts{l10n};
  engine::Dropdown* dropdown = nullptr;
  engine::Text* label = nullptr;
  engine::Text* title = nullptr;
  game::LocaleDropdown* locale = nullptr;
};

TEST(LocaleDropdown, ListsEveryLanguageByItsOwnNameWithThePresentOneChosen) {
  const std::vector<std::pair<std::string, int>> cases = {{"th_TH.UTF-8", 4}, {"ko_KR", 0}, {"de_DE", 1}};
  for (const auto& [system, selected] : cases) {
    SCOPED_TRACE(system);
    LocaleWorld w(system);
    Lines names;
    for (const auto& l : w.l10n.locales()) names.push_back(l.name);
    EXPECT_EQ(w.dropdown->options, names);
    EXPECT_EQ(w.dropdown->value, selected);
    EXPECT_EQ(w.label->text, names[static_cast<size_t>(selected)]);
    EXPECT_FALSE(w.prefs.hasKey(engine::Localization::kStoreKey));  // showing the list chose nothing
  }
}

TEST(LocaleDropdown, APickSwitchesTheTextsAtOnceAndIsKept) {
  LocaleWorld w("en_US");
  EXPECT_EQ(w.title->displayText(), "Settings");
  // No step follows the pick, so the title must give the new language's text straight away; index
  // 6 is tw and index 0 Korean.
  w.dropdown->setValue(6);
  EXPECT_EQ(w.l10n.selectedCode(), "tw");
  EXPECT_EQ(w.title->displayText(), "設定");
  EXPECT_EQ(w.prefs.getString(engine::Localization::kStoreKey), "tw");
  w.dropdown->setValue(0);
  EXPECT_EQ(w.title->displayText(), "설정");
}

TEST(LocaleDropdown, AnIndexOutsideTheListChangesNothing) {
  LocaleWorld w("ja_JP");
  // Calls the handler directly, so the range check tested is its own and not the dropdown's.
  w.locale->LocaleSelected(8);
  w.locale->LocaleSelected(-1);
  EXPECT_EQ(w.l10n.selectedCode(), "ja");
}

}  // namespace
