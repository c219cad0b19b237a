// The sound service: effects and music by clip name, the after-play wait, the volumes and the
// mute flags the settings store keeps between runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "../GameWorld.h"
#include "engine/audio/AudioChannel.h"
#include "engine/core/EventLog.h"
#include "engine/platform/LogCapture.h"
#include "engine/audio/WavFile.h"
#include "game/services/SoundManager.h"

namespace {

using engine::AudioChannel;
using game::Ref;
using game::SoundManager;
using gametest::GameWorld;

// A world whose first scene carries the configured service: five clips of 2 s each, the
// effects and music channels on children at a starting volume of 0.8.
class SoundWorld : public GameWorld {
 public:
  explicit SoundWorld(int effectMutedKey = -1, int bgmMutedKey = -1)
      : SoundWorld([&](engine::KeyValueStore& store) {
          if (effectMutedKey >= 0) store.setInt("EffectMuted", effectMutedKey);
          if (bgmMutedKey >= 0) store.setInt("BGMMuted", bgmMutedKey);
        }) {}
  // `stored` writes the settings an earlier run left before the service is created.
  explicit SoundWorld(const std::function<void(engine::KeyValueStore&)>& stored) {
    for (const char* name : {"button", "snd02", "snd14", "ingame", "ending"})
      content.write(std::string("audio/") + name + ".wav", testing_support::makeWav({8000, 1, 8, 16000}));
    content.write("audio/clips.json", R"({ "button": "button.wav", "snd02": "snd02.wav", "snd14": "snd14.wav",
                                           "ingame": "ingame.wav", "ending": "ending.wav" })");
    writeScene("WithSound", R"({ "objects": [
      { "name": "SoundManager",
        "components": [ { "type": "SoundManager", "soundContainer": "audio/clips.json",
                          "effectSource": "SoundManager/Effects", "bgmSource": "SoundManager/BGM" } ],
        "children": [
          { "name": "Effects", "components": [ { "type": "AudioSource", "channel": "effects", "volume": 0.8 } ] },
          { "name": "BGM", "components": [ { "type": "AudioSource", "channel": "music", "volume": 0.8 } ] } ] },
      { "name": "Stand" } ] })");
    stored(prefs);
    loadNow("WithSound");
    sound = SoundManager::Instance();
    effects = audio.channel("effects");
    music = audio.channel("music");
  }

  SoundManager* sound = nullptr;
  AudioChannel* effects = nullptr;
  AudioChannel* music = nullptr;
};

// Records the `sound` events of a run.
class SoundEvents {
 public:
  explicit SoundEvents(engine::EventLog& log) : log_(log) {
    id_ = log_.listen([this](const std::string& kind, const nlohmann::json& fields) {
      if (kind == "sound") events.push_back(fields);
    });
  }
  ~SoundEvents() { log_.unlisten(id_); }
  std::vector<nlohmann::json> events;

 private:
  engine::EventLog& log_;
  int id_ = 0;
};

void playEffect(SoundManager* s, const std::string& clip, bool loop = false) { s->Play(clip, true, loop, 0, nullptr, 1); }
void playMusic(SoundManager* s, const std::string& clip) { s->Play(clip, false, false, 0, nullptr, 1); }

TEST(SoundManagerMusic, AlwaysLoopsAndRestartsTheClipAlreadyPlaying) {
  SoundWorld w;
  ASSERT_TRUE(w.sound && w.effects && w.music);
  playMusic(w.sound, "ending");  // Loop false, loops all the same
  EXPECT_TRUE(w.music->isPlaying());
  EXPECT_TRUE(w.music->loop());
  EXPECT_EQ(w.music->clip()->name, "ending");

  w.run(0.5);
  EXPECT_GT(w.music->position(), 0.4);
  playMusic(w.sound, "ending");
  EXPECT_EQ(w.music->position(), 0.0);
  EXPECT_TRUE(w.music->isPlaying());

  playMusic(w.sound, "ingame");
  EXPECT_EQ(w.music->clip()->name, "ingame");
  EXPECT_TRUE(w.effects->oneShots().empty());
}

TEST(SoundManagerMusic, PauseThenRestartContinuesAndStopThenRestartStartsOver) {
  SoundWorld w;
  playMusic(w.sound, "ingame");
  w.run(0.5);
  w.sound->PausePlay();
  const double pausedAt = w.music->position();
  w.run(0.5);
  w.sound->RestartPlay();
  EXPECT_TRUE(w.music->isPlaying());
  EXPECT_EQ(w.music->position(), pausedAt);

  w.sound->StopPlay();
  EXPECT_EQ(w.music->state(), AudioChannel::State::Stopped);
  w.sound->RestartPlay();
  EXPECT_TRUE(w.music->isPlaying());
  EXPECT_EQ(w.music->position(), 0.0);
}

TEST(SoundManagerEffects, OneShotsOverlapTheLoopingMachineSoundAndStopEffectPlaySilencesBoth) {
  SoundWorld w;
  playEffect(w.sound, "snd14", true);
  playEffect(w.sound, "button");
  playEffect(w.sound, "snd02");
  EXPECT_TRUE(w.effects->isPlaying());
  EXPECT_EQ(w.effects->clip()->name, "snd14");
  EXPECT_TRUE(w.effects->loop());
  ASSERT_EQ(w.effects->oneShots().size(), 2u);
  EXPECT_EQ(w.effects->oneShots()[0].clip->name, "button");

  w.sound->StopEffectPlay();
  EXPECT_FALSE(w.effects->isSounding());
  EXPECT_FALSE(w.music->isSounding());
}

TEST(SoundManagerEffects, TheSpeedIsTheChannelsPitchAndTheLoopFlagIsOnlyEverSwitchedOn) {
  SoundWorld w;
  w.sound->Play("button", true, false, 0, nullptr, 1.5f);
  EXPECT_EQ(w.effects->pitch(), 1.5f);
  EXPECT_FALSE(w.effects->loop());
  EXPECT_EQ(w.effects->clip(), nullptr);  // a one-shot is not the channel's clip

  playEffect(w.sound, "snd14", true);
  playEffect(w.sound, "button");
  EXPECT_TRUE(w.effects->loop());
  EXPECT_EQ(w.effects->pitch(), 1.0f);

  w.sound->Play("ingame", false, true, 0, nullptr, 0.5f);
  EXPECT_EQ(w.music->pitch(), 0.5f);
  EXPECT_EQ(w.effects->pitch(), 1.0f);
}

TEST(SoundManagerEffects, AnUnknownClipIsReportedAndWhatTheCallAlreadyDidStays) {
  SoundWorld w;
  testing_support::LogCapture log;
  SoundEvents record(w.log);
  playMusic(w.sound, "ingame");

  w.sound->Play("nosuch", true, true, 0, nullptr, 2.0f);
  EXPECT_EQ(w.effects->pitch(), 2.0f);
  EXPECT_TRUE(w.effects->loop());
  EXPECT_FALSE(w.effects->isSounding());

  bool called = false;
  w.sound->Play("nosuch", false, false, 0, [&] { called = true; }, 1);
  EXPECT_EQ(w.music->state(), AudioChannel::State::Stopped);  // the music call had stopped it
  EXPECT_EQ(w.music->clip()->name, "ingame");
  EXPECT_TRUE(w.sound->AfterPlayCo);
  w.run(1.1);
  EXPECT_TRUE(called);  // the wait was already scheduled

  EXPECT_EQ(log.count(engine::log::Level::Error), 1);  // reported once per name
  ASSERT_EQ(record.events.size(), 3u);
  EXPECT_EQ(record.events[1], (nlohmann::json{{"op", "missing"}, {"channel", "effect"}, {"clip", "nosuch"}, {"loop", true}}));
  EXPECT_EQ(record.events[2]["op"], "missing");
  EXPECT_EQ(record.events[2]["channel"], "music");
}

TEST(SoundManagerEvents, EachOperationIsRecordedWithItsChannelClipAndLoop) {
  SoundWorld w;
  SoundEvents record(w.log);
  playMusic(w.sound, "ingame");
  w.sound->PausePlay();
  w.sound->RestartPlay();
  w.sound->StopPlay();
  playEffect(w.sound, "button");
  playEffect(w.sound, "snd14", true);
  w.sound->StopEffectPlay();
  const std::vector<nlohmann::json> expected = {
      {{"op", "play"}, {"channel", "music"}, {"clip", "ingame"}, {"loop", true}},
      {{"op", "pause"}, {"channel", "music"}, {"clip", "ingame"}, {"loop", true}},
      {{"op", "restart"}, {"channel", "music"}, {"clip", "ingame"}, {"loop", true}},
      {{"op", "stop"}, {"channel", "music"}, {"clip", "ingame"}, {"loop", true}},
      {{"op", "play"}, {"channel", "effect"}, {"clip", "button"}, {"loop", false}},
      {{"op", "play"}, {"channel", "effect"}, {"clip", "snd14"}, {"loop", true}},
      {{"op", "stop"}, {"channel", "effect"}, {"clip", "snd14"}, {"loop", true}},
  };
  EXPECT_EQ(record.events, expected);
}

TEST(SoundManagerAfterPlay, TheCallbackRunsOnceASecondOfGameTimeHasPassed) {
  SoundWorld w;
  int calls = 0;
  w.sound->Play("button", true, false, 0, [&] { ++calls; }, 1);
  w.run(0.9);
  EXPECT_EQ(calls, 0);
  w.world.clock().timeScale = 0;  // a popup freezes the game
  w.run(2.0);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(w.sound->AfterPlayCo);
  w.world.clock().timeScale = 1;
  w.run(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(w.sound->AfterPlayCo);
  w.run(2.0);
  EXPECT_EQ(calls, 1);
}

TEST(SoundManagerAfterPlay, StopAfterCancelsOnlyTheLatestWaitAndAFinishedWaitClearsTheHandle) {
  SoundWorld w;
  std::vector<std::string> calls;
  w.sound->Play("button", true, false, 0, [&] { calls.push_back("first"); }, 1);
  w.run(0.5);
  w.sound->Play("button", true, false, 0, [&] { calls.push_back("second"); }, 1);
  const engine::RoutineId second = w.sound->AfterPlayCo;

  w.run(0.6);  // the first wait is not cancelled by the second Play, and clears the handle
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_FALSE(w.sound->AfterPlayCo);
  w.sound->StopAfter();  // no handle: nothing to stop
  w.run(0.6);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(w.world.scheduler().isRunning(second));

  w.sound->Play("button", true, false, 0, [&] { calls.push_back("third"); }, 1);
  w.sound->StopAfter();
  EXPECT_FALSE(w.sound->AfterPlayCo);
  w.run(1.5);
  EXPECT_EQ(calls.size(), 2u);
}

TEST(SoundManagerVolume, SettingAVolumeRecordsWhetherTheChannelIsNowSilent) {
  struct Case {
    float volume;
    bool muted;
    float channelVolume;
  };
  const Case cases[] = {
      {0.0f, true, 0.0f},
      {0.5f, false, 0.5f},
      {-0.3f, true, 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), true, 0.0f},
      {1.0f, false, 1.0f},
      {0.0001f, false, 0.0001f},
  };
  SoundWorld w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    w.sound->SetBGMVolume(c.volume);
    EXPECT_EQ(SoundManager::bgmMuted.Value(), c.muted);
    EXPECT_EQ(w.prefs.getInt("BGMMuted", -1), c.muted ? 1 : 0);
    EXPECT_EQ(w.music->volume(), c.channelVolume);

    w.sound->SetEffectVolume(c.volume);
    EXPECT_EQ(SoundManager::effectMuted.Value(), c.muted);
    EXPECT_EQ(w.prefs.getInt("EffectMuted", -1), c.muted ? 1 : 0);
    EXPECT_EQ(w.effects->volume(), c.channelVolume);
  }
}

TEST(SoundManagerVolume, TheStoredMuteFlagsAreReadWhenTheServiceIsCreated) {
  struct Case {
    int effectKey, bgmKey;  // -1: not stored
    bool effectMuted, bgmMuted;
  };
  const Case cases[] = {
      {-1, -1, false, false}, {1, -1, true, false}, {-1, 1, false, true}, {1, 1, true, true}, {0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.effectKey << "/" << c.bgmKey);
    SoundWorld w(c.effectKey, c.bgmKey);
    EXPECT_EQ(SoundManager::effectMuted.Value(), c.effectMuted);
    EXPECT_EQ(SoundManager::bgmMuted.Value(), c.bgmMuted);
    EXPECT_EQ(w.effects->volume(), c.effectMuted ? 0.0f : 0.8f);  // else the scene's starting volume
    EXPECT_EQ(w.music->volume(), c.bgmMuted ? 0.0f : 0.8f);
  }
}

TEST(SoundManagerVolume, TheLevelsOfOneRunAreTheLevelsOfTheNext) {
  engine::KeyValueStore::Value keys[4];
  const char* names[4] = {"EffectMuted", "BGMMuted", "EffectVolume", "BGMVolume"};
  {
    SoundWorld first;
    first.sound->SetEffectVolume(0.78f);
    first.sound->SetBGMVolume(0.4f);
    first.sound->SetBGMVolume(0.0f);  // muted last: it comes back silent, not at 0.4
    EXPECT_EQ(first.prefs.getInt("EffectMuted", -1), 0);
    EXPECT_EQ(first.prefs.getInt("BGMMuted", -1), 1);
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(first.prefs.hasKey(names[i])) << names[i];
      keys[i] = i < 2 ? engine::KeyValueStore::Value(first.prefs.getInt(names[i]))
                      : engine::KeyValueStore::Value(first.prefs.getFloat(names[i]));
    }
  }
  SoundWorld next([&](engine::KeyValueStore& store) {
    for (int i = 0; i < 4; ++i) {
      if (i < 2) store.setInt(names[i], std::get<int>(keys[i]));
      else store.setFloat(names[i], std::get<float>(keys[i]));
    }
  });
  EXPECT_FLOAT_EQ(next.effects->volume(), 0.78f);
  EXPECT_FALSE(SoundManager::effectMuted.Value());
  EXPECT_EQ(next.music->volume(), 0.0f);
  EXPECT_TRUE(SoundManager::bgmMuted.Value());
}

TEST(SoundManagerVolume, AStoredLevelThatNoRunCouldHaveWrittenLeavesTheScenesVolume) {
  struct Case {
    int muted;  // -1: not stored
    float level;
    float channel;
  };
  const Case cases[] = {{-1, 0.5f, 0.5f}, {0, 1.0f, 1.0f}, {0, 7.0f, 0.8f}, {0, -1.0f, 0.8f}, {0, 0.0f, 0.8f},
                        {1, 0.5f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.muted << "/" << c.level);
    SoundWorld w([&](engine::KeyValueStore& store) {
      if (c.muted >= 0) store.setInt("EffectMuted", c.muted);
      store.setFloat("EffectVolume", c.level);
    });
    EXPECT_FLOAT_EQ(w.effects->volume(), c.channel);
    EXPECT_EQ(w.music->volume(), 0.8f);
  }
}

TEST(SoundManagerLife, ACopyInALaterSceneRemovesItselfAndTheMusicCarriesOn) {
  SoundWorld w;
  playMusic(w.sound, "ingame");
  w.sound->SetEffectVolume(0.3f);
  w.prefs.setInt("EffectMuted", 1);  // what a copy must not act on
  w.loadNow("WithSound");
  w.step();
  EXPECT_EQ(SoundManager::Instance(), w.sound);
  EXPECT_TRUE(w.music->isPlaying());
  EXPECT_TRUE(w.music->loop());  // the copy's music source did not take the channel over
  EXPECT_EQ(w.music->clip()->name, "ingame");
  EXPECT_EQ(w.effects->volume(), 0.3f);
}

TEST(SoundManagerLife, AServiceMadeOnDemandHasNoChannelsAndPlaysNothing) {
  GameWorld g;
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  playMusic(sound, "ingame");
  playEffect(sound, "button");
  sound->StopEffectPlay();
  sound->SetBGMVolume(0);
  EXPECT_TRUE(g.audio.channels().empty());
  EXPECT_TRUE(SoundManager::bgmMuted.Value());
}

TEST(SoundContainerTable, EveryClipTheGamePlaysIsInTheContentTable) {
  game::SoundContainer table;
  std::string problem;
  ASSERT_TRUE(table.load(std::filesystem::path(SUGAR_CONTENT_DIR) / "audio/clips.json", problem)) << problem;
  for (const char* clip : {"intro", "menu", "ingame", "ending", "button", "camera", "snd02", "snd03", "snd06",
                           "snd07", "snd08", "snd09", "snd10", "snd14", "snd16"}) {
    EXPECT_TRUE(table.find(clip)) << clip;
  }
  EXPECT_FALSE(table.find("Button"));  // names are exact
  EXPECT_TRUE(game::SoundContainer().audios.empty());
}

TEST(RefValue, EveryWriteCallsTheListenerAlsoWithTheSameValue) {
  Ref<bool> flag(false);
  flag.Value(true);  // no listener yet
  std::vector<bool> heard;
  flag.OnChange = [&](bool v) { heard.push_back(v); };
  flag.Value(true);
  flag.Value(true);
  flag.Value(false);
  EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(flag.ToString(), "false");
  EXPECT_EQ(Ref<int>(42).ToString(), "42");
}

}  // namespace
