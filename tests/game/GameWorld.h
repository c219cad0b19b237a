#pragma once
// A running world with the services the game's components reach (input, settings, audio,
// scenes from a scratch content folder), stepped frame by frame on a virtual clock.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineClasses.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "game/GameClasses.h"
#include "game/services/SoundManager.h"
#include "engine/audio/WavFile.h"
#include "engine/platform/ScratchDir.h"

namespace gametest {

constexpr double kFrame = 1.0 / 60.0;

class GameWorld {
 public:
  // Services first, so they outlive the objects that use them.
  testing_support::ScratchDir content;
  engine::EventLog log;         // the run's record, which the journals read
  engine::Input input;
  engine::KeyValueStore prefs;  // memory only
  engine::AudioSystem audio;    // silent
  std::unique_ptr<engine::ContentLibrary> library;
  std::unique_ptr<engine::SceneManager> scenes;
  engine::World world;
  engine::Runtime runtime{world};

  GameWorld() {
    engine::registerEngineClasses();
    game::registerGameClasses();
    engine::World::setCurrent(&world);
    library = std::make_unique<engine::ContentLibrary>(content.path());
    scenes = std::make_unique<engine::SceneManager>(world, *library);
    world.setService(&log);
    world.setService(&input);
    world.setService(&prefs);
    world.setService(&audio);
    world.setService(library.get());
    world.setService(scenes.get());
    world.setService(&engine::Random::global());
    runtime.hooks.input.push_back([this](engine::World&) { input.beginFrame(); });
    runtime.hooks.endOfFrame.push_back([this](engine::World&) { scenes->completePending(); });
    runtime.hooks.endOfFrame.push_back([this](engine::World& w) { audio.advance(w.clock().unscaledDeltaTime()); });
  }
  ~GameWorld() {
    engine::World::setCurrent(nullptr);
  }
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.step(kFrame);
  }
  // Steps whole frames until at least `seconds` of unscaled time have passed.
  void run(double seconds) {
    const double end = world.clock().unscaledTime() + seconds - 1e-9;
    while (world.clock().unscaledTime() < end) runtime.step(kFrame);
  }

  // A scene file in the scratch content folder.
  void writeScene(const std::string& name, const std::string& json) { content.write("scenes/" + name + ".json", json); }
  void loadNow(const std::string& name) { scenes->loadSceneNow(name); }

  // Each named clip as a silent 8 kHz WAV audio/<name>.wav of `samples` samples, and the clip
  // table audio/clips.json that names them all.
  template <class Names>
  void writeClipTable(const Names& names, uint32_t samples) {
    std::string clips = "{";
    for (const char* name : names) {
      content.write(std::string("audio/") + name + ".wav", testing_support::makeWav({8000, 1, 8, samples}));
      clips += std::string(clips.size() > 1 ? ", " : "") + "\"" + name + "\": \"" + name + ".wav\"";
    }
    content.write("audio/clips.json", clips + "}");
  }

  // The sound service as the scenes build it ("SoundManager" with its "Effects" and "BGM"
  // sources), its clip table read from audio/clips.json of the scratch content.
  game::SoundManager* makeSoundService() {
    engine::GameObject* root = world.createObject("SoundManager");
    auto* effects = world.createObject("Effects", root)->addComponent<engine::AudioSource>();
    effects->channelName = "effects";
    auto* music = world.createObject("BGM", root)->addComponent<engine::AudioSource>();
    music->channelName = "music";
    auto* sound = root->addComponent<game::SoundManager>();
    std::string problem;
    EXPECT_TRUE(sound->soundContainer.load(content.path() / "audio/clips.json", problem)) << problem;
    sound->effectSource = effects;
    sound->bgmSource = music;
    return sound;
  }
};

}  // namespace gametest
