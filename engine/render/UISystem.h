#pragma once
// The interface's pointer handling, run at the frame's input stage after the input is fed:
// the topmost element under the pointer (in draw order, see UILayout) that takes the pointer
// gets the press; while held it gets the drags; on release it is told whether the release is
// over it (a button clicks then). Elements that take the pointer are images and texts with
// raycastTarget and the objects of buttons, sliders and dropdowns; a hit on one that is not
// interactable, or on a plain image, is taken by the interface and goes no further.
// An open dropdown list closes on a press outside it, and that press does nothing else.
//
// This is the interface's half of the pointer route (see Input): a press that lands on anything
// of the interface, or that closes a list, is claimed on the Input, so the world's touch
// handlers never see it, nor its drags and release.
//
//   engine::UISystem ui(world);  // sets itself as the world's UISystem service
//   ui.install(runtime);         // after the hook that feeds Input
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Screen.h"

namespace engine {

class Button;
class GameObject;
class Runtime;
class Selectable;
class World;

class UISystem {
 public:
  explicit UISystem(World& world);
  ~UISystem();
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // Adds the pointer handling to the runtime's input stage.
  void install(Runtime& runtime);
  // One frame of pointer handling from the world's Input service.
  void update();

  struct Hit {
    GameObject* object = nullptr;      // the topmost element hit, null for none
    Selectable* selectable = nullptr;  // the element (or its nearest ancestor) that takes the pointer
  };
  Hit hitTest(Vec2 screen) const;
  // Whether the pointer (or a point) is over an element that takes the pointer.
  bool pointerOverUI() const;
  bool isOverUI(Vec2 screen) const { return hitTest(screen).object != nullptr; }
  // The element holding the present press, or null.
  Selectable* pressed() const;

  // Clicks a button as a release over it would (scripts); false when it is not interactable.
  static bool clickButton(Button& button);
  // Where an object is on the present screen, in pixels: an interface element's rectangle; a
  // sprite's quad; a collider's bounds; else the union of the sprites below it.
  static std::optional<ScreenRect> screenRect(GameObject& object);
  // The bounds of the object's own collider on the present screen; nullopt without one.
  static std::optional<ScreenRect> colliderScreenRect(const GameObject& object);
  // The area a touch reaches an object through, in pixels: an interface element's rectangle,
  // grown to its Selectable's touchSize; a world object's collider bounds; nullopt for anything
  // else.
  static std::optional<ScreenRect> touchRect(GameObject& object);

 private:
  bool closeDropdownsOutside(GameObject* hit);

  World& world_;
  Handle<Selectable> pressed_;
};

}  // namespace engine
