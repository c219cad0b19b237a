#pragma once
// A choice among texts. A tap opens a list of the options below it (above it when there is no
// room below; over it, as low as it fits, when there is room on neither side), drawn above
// everything else of its canvas and kept inside `bounds` (an object whose rectangle holds the
// list, such as the popup's card; the screen without one), its rows made shorter only when the
// whole list would not fit there; a tap on an option chooses it and
// closes the list, a tap anywhere else only closes it. A change of choice sends `message` to the
// target with the index as text, and calls onValueChanged. A descendant "Label" with a Text shows the chosen option.
//
// Scene fields: options, value, target, message, interactable, listSprite, itemSprite,
// itemHeight, fontSize, textColor, bounds, columns.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/render/Selectable.h"

namespace engine {

class UIRect;

class Dropdown : public Selectable {
 public:
  // --- scene data ----------------------------------------------------------------------------
  std::vector<std::string> options;
  int value = 0;
  Handle<GameObject> target;
  std::string message;
  std::string listSprite;   // picture behind the list
  std::string itemSprite;   // picture behind each option
  float itemHeight = 80;    // layout units
  float fontSize = 40;
  Color textColor = Color::black();
  Handle<GameObject> bounds;  // the open list stays inside its rectangle (null: the screen)
  int columns = 1;            // the open list's options run down this many columns, side by side

  // --- run-time state ------------------------------------------------------------------------
  std::function<void(int)> onValueChanged;

  // --- hooks ---------------------------------------------------------------------------------
  void onEnable() override { refreshLabel(); }
  void start() override { refreshLabel(); }
  void onDisable() override;
  void onPointerUp(Vec2 screen, bool over) override;

  // --- operations ----------------------------------------------------------------------------
  bool isOpen() const;
  // Opens the list (its object "Dropdown List" under this one) / closes it.
  void show();
  void hide();
  // Chooses an option (clamped to the list); notifies when the choice changes.
  void setValue(int index);
  // The open list's object, or null.
  GameObject* list() const { return list_.get(); }

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<Dropdown>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  Handle<GameObject> list_;

  // --- operations ----------------------------------------------------------------------------
  void refreshLabel();
  // Sizes and places the open list's rectangle; the height of its rows (layout units).
  float placeList(UIRect& rect) const;
  int columnCount() const;
  size_t rowCount() const;
};

}  // namespace engine
