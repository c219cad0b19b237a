// The audio system: the clip table from JSON, lookups by exact name, and channels by name.
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include "../platform/LogCapture.h"
#include "../platform/ScratchDir.h"
#include "RecordingBackend.h"
#include "WavFile.h"

namespace {

using engine::AudioSystem;
using testing_support::LogCapture;
using testing_support::ScratchDir;

const std::filesystem::path kData = std::filesystem::path(__FILE__).parent_path() / "data";

TEST(AudioSystem, LoadsTheClipTableRelativeToItsFolder) {
  ScratchDir dir;
  dir.write("audio/fx/button.wav", testing_support::makeWav({8000, 1, 8, 2000}));
  std::filesystem::create_directories(dir / "audio/music");
  std::filesystem::copy_file(kData / "tone-0.75s.ogg", dir / "audio/music/intro.ogg");
  // The table holds a comment line, which strict JSON forbids; the load below must succeed all the
  // same.
  dir.write("audio/clips.json", R"({
    // effects
    "button": "fx/button.wav",
    "intro": "music/intro.ogg",
    "snd99": "fx/missing.wav",
    "broken": 3
  })");
  AudioSystem audio;
  LogCapture log;
  // A bad entry costs only itself: the load still succeeds, and the two good clips stay.
  ASSERT_TRUE(audio.loadClipTable(dir / "audio/clips.json"));
  EXPECT_EQ(log.count(engine::log::Level::Error), 2);  // the missing file and the number
  EXPECT_EQ(audio.clipCount(), 2u);

  const auto button = audio.findClip("button");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->name, "button");
  // The table says "fx/button.wav"; the clip holds the path joined to the folder of clips.json,
  // not to the working directory.
  EXPECT_EQ(button->file, dir / "audio/fx/button.wav");
  EXPECT_DOUBLE_EQ(button->lengthSeconds, 0.25);
  ASSERT_TRUE(audio.findClip("intro"));
  EXPECT_NEAR(audio.findClip("intro")->lengthSeconds, 0.75, 0.001);
  // The first two names were in the table but were dropped on loading. The others miss by a
  // capital letter, by a trailing blank and by being empty, so a lookup neither folds case nor
  // trims.
  for (const char* absent : {"snd99", "broken", "Button", "button ", ""}) {
    EXPECT_EQ(audio.findClip(absent), nullptr) << absent;
  }
}

// Every content path stays inside the content: a clip's file outside the table's folder, by
// "..", by an absolute path or through an empty segment, is left out even where a good sound
// lies, and each is named once however often the table is read.
TEST(AudioSystem, AClipFileOutsideTheTablesFolderIsLeftOutAndNamedOnce) {
  ScratchDir dir;
  const std::filesystem::path outside = dir.write("outside.wav", testing_support::makeWav({8000, 1, 8, 2000}));
  dir.write("audio/fx/button.wav", testing_support::makeWav({8000, 1, 8, 2000}));
  // The absolute path is known only at run time, so the raw string is closed and reopened around
  // it. Four of the five entries must be refused, "twice" and "dot" among them although both would
  // lead to the good button.wav.
  dir.write("audio/clips.json", R"({"button": "fx/button.wav", "up": "../outside.wav", "abs": ")" +
                                    outside.string() + R"(", "twice": "fx//button.wav", "dot": "./fx/button.wav"})");
  LogCapture log;
  // Each reading uses a new AudioSystem while one LogCapture spans all three. Four errors in the
  // end, not twelve, mean that what was already reported is remembered beyond the life of a single
  // AudioSystem.
  for (int reading = 0; reading < 3; ++reading) {
    AudioSystem audio;
    ASSERT_TRUE(audio.loadClipTable(dir / "audio/clips.json"));
    EXPECT_EQ(audio.clipCount(), 1u);
    EXPECT_TRUE(audio.findClip("button"));
  }
  ASSERT_EQ(log.count(engine::log::Level::Error), 4);
  for (const auto& line : log.lines()) EXPECT_NE(line.text.find("not a path inside the content"), std::string::npos);
}

// Three ways to fail: no file, valid JSON whose top level is a list, and JSON that breaks off.
// Each returns false and logs one error, which makes the three counted at the end.
TEST(AudioSystem, ATableThatCannotBeReadAddsNothing) {
  ScratchDir dir;
  dir.write("list.json", R"(["button", "intro"])");
  dir.write("bad.json", R"({"button": )");
  AudioSystem audio;
  LogCapture log;
  EXPECT_FALSE(audio.loadClipTable(dir / "missing.json"));
  EXPECT_FALSE(audio.loadClipTable(dir / "list.json"));
  EXPECT_FALSE(audio.loadClipTable(dir / "bad.json"));
  EXPECT_EQ(audio.clipCount(), 0u);
  EXPECT_EQ(log.count(engine::log::Level::Error), 3);
}

TEST(AudioSystem, AReplacedClipStaysAliveInTheChannelThatPlaysIt) {
  AudioSystem audio;
  audio.addClip({"ingame", "old.ogg", 4.0});
  engine::AudioChannel& music = audio.addChannel("music");
  music.setClip(audio.findClip("ingame"));
  music.play();
  // Adding under a name already taken replaces the table's entry, so lookups give the new clip,
  // while the channel keeps the one it was handed.
  audio.addClip({"ingame", "new.ogg", 8.0});
  EXPECT_EQ(audio.findClip("ingame")->file, "new.ogg");
  EXPECT_EQ(music.clip()->file, "old.ogg");
  // Five seconds lie past the old clip's 4 and short of the new one's 8, so whether the channel
  // still plays tells which length it follows.
  audio.advance(5.0);
  EXPECT_FALSE(music.isPlaying());  // the old clip's length still rules
}

TEST(AudioSystem, ChannelsAreFoundByNameAndAdvancedTogether) {
  auto recorder = std::make_unique<testing_support::RecordingBackend>();
  // Taken before the move, since recorder is empty afterwards. The pointer is good only as long as
  // audio keeps the backend.
  auto* backend = recorder.get();
  AudioSystem audio(std::move(recorder));
  engine::AudioChannel& effects = audio.addChannel("effects");
  engine::AudioChannel& music = audio.addChannel("music");
  // Adding a name again gives back the existing channel and uses up no index, which is why music
  // is 1 below.
  EXPECT_EQ(&audio.addChannel("effects"), &effects);
  EXPECT_EQ(audio.channel("music"), &music);
  // Looking up an unknown channel gives null and does not create it.
  EXPECT_EQ(audio.channel("voice"), nullptr);
  EXPECT_EQ(effects.index(), 0);
  EXPECT_EQ(music.index(), 1);

  audio.addClip({"button", "button.wav", 0.5});
  audio.addClip({"menu", "menu.ogg", 3.0});
  effects.playOneShot(audio.findClip("button"));
  music.setClip(audio.findClip("menu"));
  music.play();
  // One second is past the one-shot's 0.5 and within the menu clip's 3.0, so the first is gone and
  // the second stands at 1.0.
  audio.advance(1.0);
  EXPECT_TRUE(effects.oneShots().empty());
  EXPECT_DOUBLE_EQ(music.position(), 1.0);

  // Drops the calls made by the setup, so the next take() holds only what stop() causes.
  backend->take();
  music.stop();  // one channel's stop leaves the other alone
  // The number before the colon is the channel's index. A stop sends both calls in this order,
  // even though music has no one-shot running.
  EXPECT_EQ(backend->take(), (std::vector<std::string>{"1: stop", "1: stop oneshots"}));
}

}  // namespace
