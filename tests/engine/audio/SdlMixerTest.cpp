// The SDL mixer behind the channel model, on SDL's dummy audio driver: each model channel's clip
// and one-shots land on its own mixer voices, and a machine without sound stays quiet, not broken.
#include "engine/sdl/SdlMixer.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include "../platform/LogCapture.h"
#include "../platform/ScratchDir.h"
#include "WavFile.h"
#include "engine/audio/AudioSystem.h"

namespace {

using engine::SdlMixer;
using testing_support::LogCapture;
using testing_support::ScratchDir;

// Chooses SDL's audio driver for one test and puts the old choice back.
class AudioDriver {
 public:
  // Must be constructed before the SdlMixer it is meant for, because SDL looks at the variable
  // when audio is opened. The final 1 lets setenv replace an existing value.
  explicit AudioDriver(const char* name) {
    // The text is copied because the pointer from getenv may no longer hold once setenv changes
    // the variable.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    // With no earlier value to put back, the variable is removed again rather than left as empty
    // text.
    if (saved_.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    }
  }

 private:
  std::string saved_;
};

class SdlMixerTest : public ::testing::Test {
 protected:
  // A fixture member, so the dummy driver is chosen before the test body creates a mixer and put
  // back only after the body's own objects are gone.
  AudioDriver driver{"dummy"};
  ScratchDir dir;
  // Long enough that nothing ends while a test runs, whatever the machine's speed.
  engine::AudioClip longClip(const std::string& name) {
    // 8000 * 60 frames at 8000 a second last 60 seconds, the same length the clip states below;
    // the two must change together.
    const auto file = dir.write(name + ".wav", testing_support::makeWav({8000, 1, 8, 8000 * 60}));
    return {name, file, 60.0};
  }
};

TEST_F(SdlMixerTest, EachChannelPlaysItsClipAndOneShotsOnItsOwnVoices) {
  auto owned = std::make_unique<SdlMixer>();
  // Kept for asking about voices after ownership moves into the AudioSystem; audio must outlive
  // each use.
  SdlMixer* mixer = owned.get();
  ASSERT_TRUE(mixer->isOpen());
  engine::AudioSystem audio(std::move(owned));
  audio.addClip(longClip("snd14"));
  audio.addClip(longClip("button"));
  audio.addClip(longClip("ingame"));
  engine::AudioChannel& effects = audio.addChannel("effects");
  engine::AudioChannel& music = audio.addChannel("music");

  music.setClip(audio.findClip("ingame"));
  music.setLoop(true);
  music.play();
  effects.setClip(audio.findClip("snd14"));
  effects.setLoop(true);
  effects.play();
  effects.playOneShot(audio.findClip("button"));
  effects.playOneShot(audio.findClip("button"), 0.5f);
  // Channel 0 is effects, the first one added: its looping clip and two one-shots make 3. The same
  // one-shot clip started twice takes two voices.
  EXPECT_EQ(mixer->voicesSounding(0), 3);
  EXPECT_EQ(mixer->voicesSounding(1), 1);

  // Stopping the channel ends its clip and its one-shots together, 3 voices to 0, and leaves
  // music's voice sounding.
  effects.stop();
  EXPECT_EQ(mixer->voicesSounding(0), 0);
  EXPECT_EQ(mixer->voicesSounding(1), 1);

  music.pause();
  // A paused voice does not count as sounding, though its clip is not given up: the next play()
  // brings it back.
  EXPECT_EQ(mixer->voicesSounding(1), 0);
  music.play();
  EXPECT_EQ(mixer->voicesSounding(1), 1);
}

TEST_F(SdlMixerTest, MoreOneShotsThanVoicesTakeOverTheOldest) {
  SdlMixer mixer;
  ASSERT_TRUE(mixer.isOpen());
  const engine::AudioClip button = longClip("button");
  mixer.setVolume(0, 1.0f);
  // Three starts more than there are voices. The extra ones still go through by reusing voices, so
  // the count stays at the limit instead of growing.
  for (int i = 0; i < SdlMixer::kOneShotVoices + 3; ++i) mixer.startOneShot(0, button, 1.0f);
  EXPECT_EQ(mixer.voicesSounding(0), SdlMixer::kOneShotVoices);
  mixer.stopOneShots(0);
  EXPECT_EQ(mixer.voicesSounding(0), 0);
}

TEST_F(SdlMixerTest, AFileThatDoesNotLoadIsReportedOnceAndPlaysNothing) {
  SdlMixer mixer;
  ASSERT_TRUE(mixer.isOpen());
  LogCapture log;
  // The path lies in the scratch folder, but nothing is written there, so each load must fail.
  const engine::AudioClip missing{"snd99", dir / "snd99.ogg", 1.0};
  mixer.startClip(0, missing, false);
  mixer.startOneShot(0, missing, 1.0f);
  // Three attempts by two routes, one clip start and two one-shots, share a single error.
  mixer.startOneShot(0, missing, 1.0f);
  EXPECT_EQ(mixer.voicesSounding(0), 0);
  EXPECT_EQ(log.count(engine::log::Level::Error), 1);
}

TEST(SdlMixerWithoutDevice, StaysSilentAndHarmless) {
  AudioDriver driver("sugarspin-no-such-driver");
  LogCapture log;
  auto owned = std::make_unique<SdlMixer>();
  SdlMixer* mixer = owned.get();
  EXPECT_FALSE(mixer->isOpen());
  EXPECT_EQ(log.count(engine::log::Level::Warning), 1);

  engine::AudioSystem audio(std::move(owned));
  // The file does not exist. That no error is logged at the end shows that a mixer without a
  // device does not complain about clips it cannot play.
  audio.addClip({"ingame", "/nowhere/ingame.ogg", 2.0});
  engine::AudioChannel& music = audio.addChannel("music");
  music.setClip(audio.findClip("ingame"));
  music.play();
  music.playOneShot(audio.findClip("ingame"));
  music.setVolume(0.3f);
  music.pause();
  music.play();
  music.stop();
  EXPECT_EQ(mixer->voicesSounding(0), 0);
  // Still the one warning from the failed opening: none of the calls since has added another.
  EXPECT_EQ(log.count(engine::log::Level::Warning), 1);
  EXPECT_EQ(log.count(engine::log::Level::Error), 0);
}

}  // namespace
