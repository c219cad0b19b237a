#pragma once
// The language choice of the settings popup: a dropdown listing every language of the
// localisation service by its own name, with the present one chosen. Picking another switches
// every localised text at once; the service keeps the choice for the next run.
//
// Scene data, on the dropdown's object (or beside it):
//   { "type": "LocaleDropdown", "dropdown": "Canvas/PopupSet/LanguageDropdown" }
// The dropdown needs no options, target or message of its own: the list is filled at start-up.
//
// Registered fields: dropdown. Messages: LocaleSelected.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/render/Dropdown.h"

namespace game {

class LocaleDropdown : public engine::Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::Dropdown> dropdown;

  // --- hooks ---------------------------------------------------------------------------------
  // Fills the list with the languages' names, chooses the present one and listens for picks.
  void start() override;

  // --- messages ------------------------------------------------------------------------------
  // Makes the language at `index` the selected one; an index outside the list changes nothing.
  void LocaleSelected(int index);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<LocaleDropdown>& c);
};

}  // namespace game
