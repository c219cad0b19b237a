#pragma once
// What actually makes the sound behind the channel model: the SDL mixer in the game, nothing in
// headless runs. Channels call it when their state changes; it never calls back, so the model
// alone decides what is playing.
//
// `channel` is the model channel's index in its AudioSystem (0, 1, ...). Each model channel has
// its clip (one voice) and any number of one-shot voices. A new channel is told its volume and
// pitch before it plays anything.
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts `clip` on the channel's clip voice from its beginning, replacing what it played.
  virtual void startClip(int channel, const AudioClip& clip, bool loop) = 0;
  // Silences the clip voice.
  virtual void stopClip(int channel) = 0;
  // Holds the clip voice where it is.
  virtual void pauseClip(int channel) = 0;
  // Continues a held clip voice.
  virtual void resumeClip(int channel) = 0;
  // Starts a one-shot voice at the channel's volume times `volumeScale` (0 or more).
  virtual void startOneShot(int channel, const AudioClip& clip, float volumeScale) = 0;
  // Silences every one-shot voice of the channel.
  virtual void stopOneShots(int channel) = 0;
  // Applies the channel's volume (0..1) to its clip and, times their scales, its one-shots.
  virtual void setVolume(int channel, float volume) = 0;
  // The playback speed factor (1 = normal) for the channel's voices.
  virtual void setPitch(int channel, float pitch) = 0;
};

}  // namespace engine
