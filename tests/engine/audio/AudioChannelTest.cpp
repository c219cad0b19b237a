// The channel model: music that loops, one-shots that overlap and end, stop that silences all,
// and pause versus stop when playing again. The backend must hear the same story.
#include "engine/audio/AudioChannel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "RecordingBackend.h"

namespace {

using engine::AudioChannel;
using engine::AudioClip;
using State = AudioChannel::State;
using Strings = std::vector<std::string>;

// Each call makes a new clip object, even for a name used before; a test that needs the same clip
// twice must keep the pointer.
std::shared_ptr<const AudioClip> clip(const std::string& name, double seconds) {
  return std::make_shared<const AudioClip>(AudioClip{name, name + ".ogg", seconds});
}

class AudioChannelTest : public ::testing::Test {
 protected:
  // Declared before the channel, which is built with a reference to it: the backend is created
  // first and destroyed last.
  testing_support::RecordingBackend backend;
  // The channel's number, 1, is the prefix of the calls the backend records.
  AudioChannel channel{"music", 1, backend};
  void SetUp() override { backend.take(); }  // the channel's own volume and pitch at creation

  // Names of the one-shots still sounding, in the order they were started.
  Strings oneShotNames() const {
    Strings names;
    for (const auto& shot : channel.oneShots()) names.push_back(shot.clip->name);
    return names;
  }
};

TEST_F(AudioChannelTest, ANewChannelTellsTheBackendItsVolumeAndPitch) {
  // A backend of its own, because SetUp has already emptied the calls of the fixture's one.
  testing_support::RecordingBackend fresh;
  AudioChannel effects("effects", 0, fresh);
  EXPECT_EQ(fresh.calls, (Strings{"0: volume 1", "0: pitch 1"}));
  EXPECT_EQ(effects.state(), State::Stopped);
  EXPECT_FALSE(effects.isSounding());
}

// With a length of 2 s, 1.5 + 1.0 = 2.5 wraps to 0.5, and 0.5 + 4.25 = 4.75 wraps twice within one
// step to 0.75.
TEST_F(AudioChannelTest, LoopingMusicWrapsAroundAndKeepsPlaying) {
  channel.setClip(clip("ingame", 2.0));
  channel.setLoop(true);
  channel.play();
  EXPECT_EQ(backend.take(), Strings{"1: start ingame loop"});
  channel.advance(1.5);
  EXPECT_DOUBLE_EQ(channel.position(), 1.5);
  channel.advance(1.0);
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_DOUBLE_EQ(channel.position(), 0.5);
  channel.advance(4.25);
  EXPECT_DOUBLE_EQ(channel.position(), 0.75);
  EXPECT_TRUE(backend.take().empty());  // the mixer loops by itself
}

TEST_F(AudioChannelTest, AClipThatDoesNotLoopStopsAtItsEnd) {
  channel.setClip(clip("ending", 1.0));
  channel.play();
  channel.advance(0.999);
  EXPECT_TRUE(channel.isPlaying());
  // 0.999 + 0.002 is just past the length of 1 s; the position goes back to 0 and does not stay at
  // the end.
  channel.advance(0.002);
  EXPECT_EQ(channel.state(), State::Stopped);
  EXPECT_EQ(channel.position(), 0.0);
}

TEST_F(AudioChannelTest, PlayingAgainRestartsAPlayingClipFromItsBeginning) {
  channel.setClip(clip("ingame", 3.0));
  channel.setLoop(true);
  channel.play();
  channel.advance(1.0);
  channel.play();
  EXPECT_EQ(channel.position(), 0.0);
  // The restart is a second start call, with no stop before it.
  EXPECT_EQ(backend.take(), (Strings{"1: start ingame loop", "1: start ingame loop"}));
}

TEST_F(AudioChannelTest, PauseThenPlayContinuesStopThenPlayStartsOver) {
  channel.setClip(clip("menu", 10.0));
  channel.setLoop(true);
  channel.play();
  channel.advance(1.25);
  channel.pause();
  EXPECT_EQ(channel.state(), State::Paused);
  channel.advance(5.0);  // time passes while paused; the clip does not move
  EXPECT_DOUBLE_EQ(channel.position(), 1.25);
  channel.play();
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_DOUBLE_EQ(channel.position(), 1.25);
  channel.advance(0.5);
  EXPECT_DOUBLE_EQ(channel.position(), 1.75);

  channel.stop();
  EXPECT_EQ(channel.position(), 0.0);
  channel.advance(1.0);
  channel.play();
  EXPECT_EQ(channel.position(), 0.0);
  // Going on after the pause is a resume, while playing after the stop is a new start. The stop
  // sends both stop calls, although no one-shot was sounding.
  EXPECT_EQ(backend.take(), (Strings{"1: start menu loop", "1: pause", "1: resume", "1: stop",
                                     "1: stop oneshots", "1: start menu loop"}));
  // Pausing what is not playing is no change.
  channel.stop();
  // Drops the calls of the stop, so that the check below sees only what pause() sends.
  backend.take();
  channel.pause();
  EXPECT_EQ(channel.state(), State::Stopped);
  EXPECT_TRUE(backend.take().empty());
}

// Seen from the start, the first button ends at 0.5 s, the second, begun at 0.2 s, at 0.7 s, and
// snd08 at 1.2 s. The steps of 0.3, 0.2 and 0.5 s reach these moments one by one.
TEST_F(AudioChannelTest, OneShotsOverlapEachOtherAndTheClipAndEachEndsOnItsOwn) {
  channel.setClip(clip("snd14", 1.0));
  channel.setLoop(true);  // looping clip: one-shots must still never loop
  channel.play();
  channel.playOneShot(clip("button", 0.5));
  channel.advance(0.2);
  channel.playOneShot(clip("snd08", 1.0), 0.5f);
  channel.playOneShot(clip("button", 0.5));
  EXPECT_EQ(oneShotNames(), (Strings{"button", "snd08", "button"}));
  EXPECT_EQ(backend.take(), (Strings{"1: start snd14 loop", "1: oneshot button x1", "1: oneshot snd08 x0.5",
                                     "1: oneshot button x1"}));
  channel.advance(0.3);  // the first button is done
  EXPECT_EQ(oneShotNames(), (Strings{"snd08", "button"}));
  channel.advance(0.2);  // the second button is done
  EXPECT_EQ(oneShotNames(), Strings{"snd08"});
  channel.advance(0.5);
  EXPECT_TRUE(channel.oneShots().empty());
  EXPECT_TRUE(channel.isPlaying());  // the looping clip plays on
}

TEST_F(AudioChannelTest, StopSilencesTheClipAndEveryOneShot) {
  channel.setClip(clip("snd14", 1.0));
  channel.setLoop(true);
  channel.play();
  channel.playOneShot(clip("snd08", 2.0));
  channel.playOneShot(clip("snd03", 2.0));
  // Empties the record of the starts, so that only the calls of the stop are compared.
  backend.take();
  channel.stop();
  EXPECT_FALSE(channel.isSounding());
  EXPECT_TRUE(channel.oneShots().empty());
  EXPECT_EQ(backend.take(), (Strings{"1: stop", "1: stop oneshots"}));
}

TEST_F(AudioChannelTest, StoppingTheClipAloneLetsTheOneShotsPlayOut) {
  channel.setClip(clip("snd14", 1.0));
  channel.setLoop(true);
  channel.play();
  channel.playOneShot(clip("snd08", 2.0));
  backend.take();
  channel.stopClip();
  EXPECT_EQ(channel.state(), State::Stopped);
  EXPECT_EQ(channel.position(), 0.0);
  ASSERT_EQ(channel.oneShots().size(), 1u);
  // Only the clip's own stop is sent; "stop oneshots" would cut off snd08 in the mixer while the
  // channel still counts it.
  EXPECT_EQ(backend.take(), (Strings{"1: stop"}));
  channel.advance(2.1);
  EXPECT_FALSE(channel.isSounding());
}

TEST_F(AudioChannelTest, PauseHoldsTheClipButOneShotsPlayOn) {
  channel.setClip(clip("intro", 5.0));
  channel.play();
  channel.playOneShot(clip("button", 0.5));
  channel.pause();
  channel.advance(0.6);
  // The 0.6 s that passed are more than the button's 0.5 s, so it ends even though the channel is
  // paused.
  EXPECT_TRUE(channel.oneShots().empty());
  EXPECT_EQ(channel.state(), State::Paused);
}

TEST_F(AudioChannelTest, AnotherClipStopsTheCurrentOneAndTheSameClipIsNoChange) {
  // Kept in a variable so that the second setClip gets the very same object.
  const auto intro = clip("intro", 5.0);
  channel.setClip(intro);
  channel.play();
  channel.playOneShot(clip("button", 0.5));
  channel.advance(1.0);
  backend.take();
  channel.setClip(intro);
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_DOUBLE_EQ(channel.position(), 1.0);
  channel.setClip(clip("menu", 5.0));
  EXPECT_EQ(channel.state(), State::Stopped);
  EXPECT_EQ(channel.position(), 0.0);
  // One stop for the clip and none for the one-shots: changing the clip is like stopClip(), not
  // like stop().
  EXPECT_EQ(backend.take(), Strings{"1: stop"});
  // Playing without a clip changes no state and sends the backend nothing.
  channel.setClip(nullptr);
  channel.play();  // nothing to play
  EXPECT_EQ(channel.state(), State::Stopped);
  EXPECT_TRUE(backend.take().empty());
}

// Volume is kept within 0 to 1, so infinity becomes 1 and minus infinity 0. NaN fails ordinary
// comparisons, so it needs a rule of its own and becomes 0.
TEST_F(AudioChannelTest, VolumeIsClampedAndNotANumberIsSilence) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<std::pair<float, float>> cases = {
      {0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {nan, 0.0f}, {inf, 1.0f}, {-inf, 0.0f}, {0.25f, 0.25f}};
  for (const auto& [given, kept] : cases) {
    channel.setVolume(given);
    EXPECT_EQ(channel.volume(), kept) << "for " << given;
  }
  EXPECT_EQ(backend.take(), (Strings{"1: volume 0.5", "1: volume 0", "1: volume 1", "1: volume 0",
                                     "1: volume 1", "1: volume 0", "1: volume 0.25"}));
  // The volume of a one-shot follows the same rules at the bottom but has no limit of 1: 1.5
  // reaches the backend as it is.
  channel.playOneShot(clip("button", 1.0), nan);
  channel.playOneShot(clip("button", 1.0), -2.0f);
  channel.playOneShot(clip("button", 1.0), 1.5f);
  EXPECT_EQ(backend.take(), (Strings{"1: oneshot button x0", "1: oneshot button x0", "1: oneshot button x1.5"}));
}

// At pitch 2 a step of 0.4 s moves the clip by 0.8 s. Another 0.1 s brings the one-shot to 1.0 s,
// its full length, so it ends after half a second of real time.
TEST_F(AudioChannelTest, PitchIsASpeedFactorForTheClipAndTheOneShots) {
  channel.setClip(clip("ingame", 10.0));
  channel.setPitch(2.0f);
  channel.play();
  channel.playOneShot(clip("button", 1.0));
  channel.advance(0.4);
  EXPECT_DOUBLE_EQ(channel.position(), 0.8);
  channel.advance(0.1);
  EXPECT_TRUE(channel.oneShots().empty());
  channel.setPitch(-1.0f);
  // A negative pitch is raised to 0, so a clip cannot run backwards; NaN falls back to the normal
  // speed of 1.
  EXPECT_EQ(channel.pitch(), 0.0f);
  channel.setPitch(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(channel.pitch(), 1.0f);
}

TEST_F(AudioChannelTest, TimeThatIsNotForwardMovesNothing) {
  channel.setClip(clip("ingame", 10.0));
  channel.play();
  channel.playOneShot(clip("button", 0.5));
  // NaN is in the list because adding it once would turn a position into NaN for good.
  for (double dt : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) channel.advance(dt);
  EXPECT_EQ(channel.position(), 0.0);
  ASSERT_EQ(channel.oneShots().size(), 1u);
  EXPECT_EQ(channel.oneShots()[0].elapsed, 0.0);
}

// A length of 0 stands for an unknown one. The one-shot and the clip that does not loop end at the
// first step, while the looping clip counts as playing until its loop is switched off.
TEST_F(AudioChannelTest, AClipOfUnknownLengthEndsAtOnceUnlessItLoops) {
  channel.playOneShot(clip("unknown", 0.0));
  channel.setClip(clip("unknown", 0.0));
  channel.setLoop(true);
  channel.play();
  channel.advance(0.1);
  EXPECT_TRUE(channel.oneShots().empty());
  EXPECT_TRUE(channel.isPlaying());
  channel.setLoop(false);
  channel.advance(0.1);
  EXPECT_EQ(channel.state(), State::Stopped);
}

}  // namespace
