#pragma once
// The settings popup of the stage menu: the effect and music volume sliders and the language
// dropdown (a LocaleDropdown inside it). The exit button, or the back key, closes it.
//
// Scene data: the popup's root object, inactive at start, carrying this component, held by the
// menu's `PopupSet` field. Its exit button sends "btnExit". The sliders (0 … 1) are set in
// `EffectSlider` and `BGMSlider`: each time the popup opens they show the channels' present
// volumes (0 when the player muted a channel in an earlier run), and moving them sets the volume
// through the sound service, which keeps the mute flags. They need no target or message of their
// own; a control that prefers messages can send "SetEffectVolume" / "SetBGMVolume" with the value.
//
// Its "show tips again" button sends "btnTipsAgain": every first-day coach tip counts as not yet
// seen, so the next day shows them again.
//
// Its rows "btnReduceMotion", "btnEasierSpin" and "btnTextSize" turn the player's comfort settings over
// (PlayerOptions), saved at once; each row's "Box/Tick" shows while its setting is on, from the
// moment the popup opens.
//
// Registered fields: EffectSlider, BGMSlider. Messages: btnExit, btnTipsAgain, btnReduceMotion,
// btnEasierSpin, btnTextSize, SetEffectVolume, SetBGMVolume.
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/render/Slider.h"
#include "game/frontend/ModalPopup.h"

namespace game {

class PopupSetScript : public ModalPopup {
 public:
  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::Slider> EffectSlider;  // effects volume (scene data; may be empty)
  engine::Handle<engine::Slider> BGMSlider;     // music volume (scene data; may be empty)

  // --- hooks ---------------------------------------------------------------------------------
  // Shows the present volumes on the sliders and connects them.
  void onEnable() override;

  // --- messages ------------------------------------------------------------------------------
  // Closes without leaving: button sound, clock at 1, popup off, callback with 0.
  void btnExit();
  // The button sound, and the coach's tips are new again.
  void btnTipsAgain();
  // The button sound, and the setting turns over.
  void btnReduceMotion();
  void btnEasierSpin();
  void btnTextSize();
  // SoundManager.SetEffectVolume / SetBGMVolume.
  void SetEffectVolume(float volume);
  void SetBGMVolume(float volume);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<PopupSetScript>& c);

 protected:
  // --- hooks ---------------------------------------------------------------------------------
  const char* popupKind() const override { return "PopupSetScript"; }
  void onBack() override { btnExit(); }

 private:
  // --- operations ----------------------------------------------------------------------------
  void connect(engine::Slider* slider, float volume, void (PopupSetScript::*set)(float));
  void toggleOption(const char* key);
  // Each toggle row's tick as its setting stands.
  void showOptions();
};

}  // namespace game
