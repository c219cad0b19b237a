// Sound lengths read from file headers, without decoding and without a device.
#include "engine/audio/AudioLength.h"

#include <gtest/gtest.h>

#include "../platform/ScratchDir.h"
#include "WavFile.h"
#include "engine/platform/AtomicFile.h"

namespace {

using testing_support::ScratchDir;
using testing_support::WavSpec;

// Built from the path of this source, so the sample files are found beside it whatever folder the
// test runs in.
const std::filesystem::path kData = std::filesystem::path(__FILE__).parent_path() / "data";

TEST(AudioLength, ReadsTheLengthOfWavFiles) {
  struct Case {
    const char* what;
    WavSpec spec;
    double seconds;
  };
  // The expected length is frames divided by sample rate, whatever the channels and bits: 66150 /
  // 44100 = 1.5. With the streaming size the header cannot tell, so the 2000 one-byte frames up to
  // the end of the file count: 2000 / 8000 = 0.25.
  const std::vector<Case> cases = {
      {"8 kHz mono 8-bit", {8000, 1, 8, 4000}, 0.5},
      {"44.1 kHz stereo 16-bit", {44100, 2, 16, 66150}, 1.5},
      {"an extra chunk first", {22050, 1, 16, 22050, true}, 1.0},
      {"streaming size: up to the end of the file", {8000, 1, 8, 2000, false, true}, 0.25},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = dir.write("clip.wav", testing_support::makeWav(c.spec));
    const std::optional<double> length = engine::readAudioLength(file);
    ASSERT_TRUE(length);
    EXPECT_DOUBLE_EQ(*length, c.seconds);
  }
}

TEST(AudioLength, ReadsTheLengthOfAnOggVorbisFile) {
  const std::optional<double> length = engine::readAudioLength(kData / "tone-0.75s.ogg");
  ASSERT_TRUE(length);
  EXPECT_NEAR(*length, 0.75, 0.001);
}

TEST(AudioLength, RefusesFilesItCannotMeasure) {
  ScratchDir dir;
  const std::string ogg = engine::readWholeFile(kData / "tone-0.75s.ogg").value();
  const std::string wav = testing_support::makeWav({});
  // The cuts follow the layouts. In a WAV, 12 bytes of RIFF header and 24 of "fmt " chunk make 36,
  // so that cut ends just before "data", and 24 ends four bytes into the format fields. In the Ogg
  // file, byte 29 is the first letter of "vorbis", after a 28-byte page header and the packet
  // type.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"text", "just some text, long enough to pass the magic check"},
      {"RIFF but not WAVE", "RIFF\x04\0\0\0AVI LIST"},
      {"WAV without data chunk", wav.substr(0, 36)},
      {"WAV cut inside fmt", wav.substr(0, 24)},
      {"Ogg identification header damaged", ogg.substr(0, 29) + "X" + ogg.substr(30)},
      {"Ogg cut inside its first page", ogg.substr(0, 40)},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(engine::readAudioLength(dir.write("clip", bytes)));
  }
  EXPECT_FALSE(engine::readAudioLength(dir / "missing.ogg"));
  // A folder in place of a file gives an empty result too.
  EXPECT_FALSE(engine::readAudioLength(dir.path()));
}

}  // namespace
