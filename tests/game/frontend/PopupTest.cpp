// The quit confirmation and the settings popup: closing without leaving (button or back key),
// the clock running again, the opener called back; quitting; the settings popup's volume sliders.
#include <functional>

#include "FrontWorld.h"
#include "engine/audio/AudioChannel.h"
#include "engine/core/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Slider.h"
#include "game/frontend/PopupExitScript.h"
#include "game/frontend/PopupSetScript.h"

namespace {

using namespace fronttest;
using game::ModalPopup;
using game::PopupExitScript;
using game::PopupSetScript;

// A popup opened as the openers open it: clock stopped, callback set, object switched on.
template <class Popup>
Popup* openPopup(FrontWorld& w, std::vector<int>& results) {
  GameObject* object = w.world.createObject("Popup");
  object->setActive(false);
  auto* popup = object->addComponent<Popup>();
  w.world.clock().timeScale = 0.0f;
  popup->SetCallback([&results](int reval) { results.push_back(reval); });
  object->setActive(true);
  return popup;
}

struct Closing {
  const char* name;
  std::function<ModalPopup*(FrontWorld&, std::vector<int>&)> open;
  std::function<void(FrontWorld&, ModalPopup*)> close;
};

const std::vector<Closing> kClosings = {
    {"quit: cancel", openPopup<PopupExitScript>, [](FrontWorld&, ModalPopup* p) { static_cast<PopupExitScript*>(p)->onCancel(); }},
    {"settings: exit", openPopup<PopupSetScript>, [](FrontWorld&, ModalPopup* p) { static_cast<PopupSetScript*>(p)->btnExit(); }},
    {"quit: back key", openPopup<PopupExitScript>, [](FrontWorld& w, ModalPopup*) { w.pressKey(engine::Key::Escape); }},
    {"settings: back key", openPopup<PopupSetScript>, [](FrontWorld& w, ModalPopup*) { w.pressKey(engine::Key::Escape); }},
};

TEST(PopupClosing, EveryWayOutRunsTheClockAgainHidesThePopupAndReportsZero) {
  for (const Closing& c : kClosings) {
    SCOPED_TRACE(c.name);
    FrontWorld w;
    std::vector<int> results;
    ModalPopup* popup = c.open(w, results);
    w.step(2);
    EXPECT_TRUE(popup->gameObject().activeSelf());  // the clock at 0 does not stop the popup
    Events events{w.log};
    c.close(w, popup);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(w.world.clock().timeScale, 1.0f);
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_EQ(events.played(), Lines{"button"});
    EXPECT_EQ(events.popups().size(), 1u);
  }
}

TEST(PopupClosing, TheBackKeyThatOpenedAPopupDoesNotCloseItInTheSameFrame) {
  FrontWorld w;
  std::vector<int> results;
  GameObject* object = w.world.createObject("Popup");
  object->setActive(false);
  object->addComponent<PopupSetScript>();
  // An opener reacting to the back key in this frame, before the popup's own turn.
  w.input.pressKey(engine::Key::Escape);
  w.runtime.hooks.input.push_back([object](engine::World&) { object->setActive(true); });
  w.step();
  w.input.releaseKey(engine::Key::Escape);
  EXPECT_TRUE(object->activeSelf());
}

TEST(PopupClosing, AnEmptyCallbackIsSkippedAndThePopupStillCloses) {
  FrontWorld w;
  auto* popup = w.world.createObject("Popup")->addComponent<PopupExitScript>();
  w.world.clock().timeScale = 0.0f;
  popup->onCancel();
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(w.world.clock().timeScale, 1.0f);
}

TEST(PopupQuit, ConfirmEndsTheApplicationWithStatusZeroAndCallsNoOneBack) {
  engine::Application::reset();
  FrontWorld w;
  std::vector<int> results;
  auto* popup = openPopup<PopupExitScript>(w, results);
  Events events{w.log};
  popup->onConfirm();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitStatus(), 0);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(events.played(), Lines{"button"});
  engine::Application::reset();
}

// --- the settings popup's sliders --------------------------------------------------------------

class SettingsWorld : public FrontWorld {
 public:
  SettingsWorld() {
    popup = world.createObject("PopupSet");
    popup->setActive(false);
    settings = popup->addComponent<PopupSetScript>();
    effects = world.createObject("EffectSlider", popup)->addComponent<engine::Slider>();
    music = world.createObject("BGMSlider", popup)->addComponent<engine::Slider>();
    settings->EffectSlider = effects;
    settings->BGMSlider = music;
  }
  GameObject* popup = nullptr;
  PopupSetScript* settings = nullptr;
  engine::Slider* effects = nullptr;
  engine::Slider* music = nullptr;
};

TEST(PopupSettings, TheSlidersShowThePresentVolumesAMutedChannelAtZero) {
  SettingsWorld w;
  w.sound->effectChannel()->setVolume(0.0f);  // muted in an earlier run, restored at launch
  w.sound->musicChannel()->setVolume(0.7f);
  w.popup->setActive(true);
  EXPECT_EQ(w.effects->value, 0.0f);
  EXPECT_FLOAT_EQ(w.music->value, 0.7f);
}

TEST(PopupSettings, MovingASliderSetsThatVolumeAndKeepsTheMuteFlag) {
  struct Case {
    bool effects;
    float value;
    const char* key;
    int stored;
  };
  const std::vector<Case> cases = {
      {true, 0.0f, game::SoundManager::kEffectMutedKey, 1},
      {true, 0.4f, game::SoundManager::kEffectMutedKey, 0},
      {false, 0.0f, game::SoundManager::kBGMMutedKey, 1},
      {false, 0.9f, game::SoundManager::kBGMMutedKey, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
    SettingsWorld w;
    w.sound->effectChannel()->setVolume(0.5f);
    w.sound->musicChannel()->setVolume(0.5f);
    w.popup->setActive(true);
    (c.effects ? w.effects : w.music)->setValue(c.value);
    engine::AudioChannel* channel = c.effects ? w.sound->effectChannel() : w.sound->musicChannel();
    EXPECT_FLOAT_EQ(channel->volume(), c.value);
    EXPECT_EQ(w.prefs.getInt(c.key, -1), c.stored);
  }
}

TEST(PopupSettings, TheVolumeMessagesReachTheSoundServiceToo) {
  SettingsWorld w;
  w.popup->sendMessage("SetBGMVolume", "0.25");
  w.popup->sendMessage("SetEffectVolume", "0");
  EXPECT_FLOAT_EQ(w.sound->musicChannel()->volume(), 0.25f);
  EXPECT_EQ(w.sound->effectChannel()->volume(), 0.0f);
  EXPECT_TRUE(game::SoundManager::effectMuted.Value());
  w.sound->SetEffectVolume(1.0f);
}

}  // namespace
