/*
 * Connects the settings card to the sound manager and the stored options. Each opening reads the
 * current volumes and options into the sliders and ticks; after that, slider moves and row presses
 * write straight through, so there is nothing to confirm or undo on closing.
 */
#include "game/frontend/PopupSetScript.h"

#include "engine/audio/AudioChannel.h"
#include "engine/core/EventLog.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"
#include "game/core/CoachProgress.h"
#include "game/core/PlayerOptions.h"
#include "game/frontend/FrontEndOps.h"
#include "game/services/SoundManager.h"

namespace game {

void PopupSetScript::onEnable() {
  // The base hook must still run: it stores the opening frame that the back key check needs and
  // records the event.
  ModalPopup::onEnable();
  const SoundManager* sound = SoundManager::Instance();
  const engine::AudioChannel* effects = sound ? sound->effectChannel() : nullptr;
  const engine::AudioChannel* music = sound ? sound->musicChannel() : nullptr;
  // With no sound manager or channel the slider stands at full, 1.0.
  connect(EffectSlider.get(), effects ? effects->volume() : 1.0f, &PopupSetScript::SetEffectVolume);
  connect(BGMSlider.get(), music ? music->volume() : 1.0f, &PopupSetScript::SetBGMVolume);
  showOptions();
}

namespace {
// Each toggle row of the card, with the setting it turns over.
struct OptionRow {
  const char* row;
  const char* key;
};
// A further option needs a row here, a message method that toggles its key, and a child "Tick"
// inside the row's object.
constexpr OptionRow kOptionRows[] = {
    {"btnReduceMotion", options::kReduceMotion},
    {"btnEasierSpin", options::kEasierSpin},
    {"btnTextSize", options::kTextSize},
};
}  // namespace

// Sets each tick from the stored option; a row or tick missing from the scene is passed over.
void PopupSetScript::showOptions() {
  for (const OptionRow& option : kOptionRows) {
    engine::GameObject* row = gameObject().findChild(option.row, true);
    engine::GameObject* tick = row ? row->findChild("Tick", true) : nullptr;
    if (tick) tick->setActive(options::isOn(world(), option.key));
  }
}

void PopupSetScript::toggleOption(const char* key) {
  frontend::playButton();
  const bool on = options::toggle(world(), key);
  // The ticks are read back from the options instead of being flipped, so they cannot drift from
  // what is stored.
  showOptions();
  engine::EventLog::emit(world(), "setting", {{"name", key}, {"on", on}});
}

void PopupSetScript::btnReduceMotion() { toggleOption(options::kReduceMotion); }
void PopupSetScript::btnEasierSpin() { toggleOption(options::kEasierSpin); }
void PopupSetScript::btnTextSize() { toggleOption(options::kTextSize); }

void PopupSetScript::connect(engine::Slider* slider, float volume, void (PopupSetScript::*set)(float)) {
  if (!slider) return;
  // Set without notifying, so that showing the volume does not call the setter.
  slider->setValueWithoutNotify(volume);
  engine::Handle<PopupSetScript> self(this);
  // Assigned, not added, so opening the popup repeatedly leaves one handler per slider. The handle
  // makes a late call harmless once the popup is gone.
  slider->onValueChanged = [self, set](float value) {
    if (PopupSetScript* popup = self.get()) (popup->*set)(value);
  };
}

void PopupSetScript::btnExit() { closeWithoutLeaving(); }

// The event is recorded even when there is no store to clear.
void PopupSetScript::btnTipsAgain() {
  frontend::playButton();
  if (auto* store = world().service<engine::KeyValueStore>()) coach::forgetAll(*store);
  engine::EventLog::emit(world(), "coach", {{"op", "again"}});
}

// Does nothing without a sound manager; the slider still moves.
void PopupSetScript::SetEffectVolume(float volume) {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetEffectVolume(volume);
}

void PopupSetScript::SetBGMVolume(float volume) {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetBGMVolume(volume);
}

void PopupSetScript::describe(engine::ClassBuilder<PopupSetScript>& c) {
  c.field("EffectSlider", &PopupSetScript::EffectSlider)
      .field("BGMSlider", &PopupSetScript::BGMSlider)
      .message("btnExit", &PopupSetScript::btnExit)
      .message("btnTipsAgain", &PopupSetScript::btnTipsAgain)
      .message("btnReduceMotion", &PopupSetScript::btnReduceMotion)
      .message("btnEasierSpin", &PopupSetScript::btnEasierSpin)
      .message("btnTextSize", &PopupSetScript::btnTextSize)
      .message("SetEffectVolume", &PopupSetScript::SetEffectVolume)
      .message("SetBGMVolume", &PopupSetScript::SetBGMVolume);
}

}  // namespace game
