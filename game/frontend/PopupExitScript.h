#pragma once
// The quit confirmation of the title and the stage menu. Cancel, or the back key, closes it and
// lets the opener go on; confirm ends the application.
//
// Scene data: the popup's root object, inactive at start, carrying this component; its buttons
// send "onConfirm" and "onCancel" to it. The opener (TitleManagerScript or MainMenuScript) holds
// the object in its `PopupExit` field.
//
// Registered messages: onCancel, onConfirm.
#include "engine/data/ClassRegistry.h"
#include "game/frontend/ModalPopup.h"

namespace game {

class PopupExitScript : public ModalPopup {
 public:
  // --- messages ------------------------------------------------------------------------------
  // Closes without leaving: button sound, clock at 1, popup off, callback with 0.
  void onCancel();
  // The button sound, then the application ends (status 0). The clock and the callback are left
  // alone: nothing runs after it.
  void onConfirm();

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<PopupExitScript>& c);

 protected:
  // --- hooks ---------------------------------------------------------------------------------
  const char* popupKind() const override { return "PopupExitScript"; }
  void onBack() override { onCancel(); }
};

}  // namespace game
