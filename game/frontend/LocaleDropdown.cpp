#include "game/frontend/LocaleDropdown.h"

#include "engine/core/World.h"
#include "engine/platform/Localization.h"

namespace game {

void LocaleDropdown::start() {
  engine::Dropdown* list = dropdown.get();
  const auto* l10n = world().service<engine::Localization>();
  if (!list || !l10n) return;
  std::vector<std::string> options;
  int selected = 0;
  const auto& locales = l10n->locales();
  for (size_t i = 0; i < locales.size(); ++i) {
    if (static_cast<int>(i) == l10n->selectedIndex()) selected = static_cast<int>(i);
    options.push_back(locales[i].name);
  }
  // Chosen before listening, so filling the list is not taken for a pick; from "no choice", so
  // that the label shows the new list's option even when the index stays the same.
  list->onValueChanged = nullptr;
  list->options = std::move(options);
  list->value = -1;
  list->setValue(selected);
  engine::Handle<LocaleDropdown> self(this);
  list->onValueChanged = [self](int index) {
    if (LocaleDropdown* locale = self.get()) locale->LocaleSelected(index);
  };
}

void LocaleDropdown::LocaleSelected(int index) {
  if (auto* l10n = world().service<engine::Localization>()) l10n->select(index);
}

void LocaleDropdown::describe(engine::ClassBuilder<LocaleDropdown>& c) {
  c.field("dropdown", &LocaleDropdown::dropdown).message("LocaleSelected", &LocaleDropdown::LocaleSelected);
}

}  // namespace game
