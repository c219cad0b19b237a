#pragma once
// One audio channel as a model the game and its tests can read: a clip with a loop flag, pitch,
// volume and play state, plus any number of overlapping one-shot sounds. The backend (the SDL
// mixer, or nothing) follows the model; the model never asks the backend what it hears.
//
// Rules:
//  - play(): a paused clip continues where it was; a stopped or playing one starts from 0.
//  - pause() holds the clip only; one-shots are fire-and-forget and play on.
//  - stop() silences the clip and every one-shot; stopClip() the clip alone.
//  - One-shots never loop; each is gone once its clip's length has passed.
//  - advance() moves everything on by real (unscaled) time, so sound keeps its pace while the
//    game clock is paused by a popup. Pitch is a speed factor and scales that time.
//
//   AudioChannel& music = audio.addChannel("music");
//   music.setClip(audio.findClip("ingame"));
//   music.setLoop(true);
//   music.play();
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioChannel {
 public:
  enum class State { Stopped, Playing, Paused };

  // A one-shot that is still sounding.
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1.0f;  // times the channel's volume
    double elapsed = 0.0;      // seconds of the clip already played
  };

  // A stopped channel at volume 1 and pitch 1; `index` is how `backend` knows it.
  AudioChannel(std::string name, int index, AudioBackend& backend);
  AudioChannel(const AudioChannel&) = delete;
  AudioChannel& operator=(const AudioChannel&) = delete;

  const std::string& name() const { return name_; }
  int index() const { return index_; }

  // Makes `clip` the channel's clip. Another clip than the current one stops the current one
  // (one-shots play on); the same clip again is no change. Null clears the clip.
  void setClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Whether the clip starts again at its end; set it before play() (the mixer takes it there).
  void setLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }
  // Playback speed factor, 1 = normal; negative counts as 0, NaN as 1.
  void setPitch(float pitch);
  float pitch() const { return pitch_; }
  // Loudness of the clip and the one-shots, clamped to 0..1; NaN counts as 0 (silent).
  void setVolume(float volume);
  float volume() const { return volume_; }

  State state() const { return state_; }
  bool isPlaying() const { return state_ == State::Playing; }
  // Seconds into the clip; 0 when stopped.
  double position() const { return position_; }

  // Starts the clip: a paused clip continues, otherwise it starts from the beginning. Without
  // a clip nothing happens.
  void play();
  // Holds a playing clip where it is.
  void pause();
  // Silences the clip (back to its beginning) and every one-shot.
  void stop();
  // Silences the clip (back to its beginning); the one-shots play out.
  void stopClip();

  // Plays `clip` once over whatever else sounds, at the channel's volume times `volumeScale`
  // (negative or NaN counts as 0). Null plays nothing.
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // The one-shots still sounding, oldest first.
  const std::vector<OneShot>& oneShots() const { return oneShots_; }
  // True while the clip plays or any one-shot sounds.
  bool isSounding() const { return isPlaying() || !oneShots_.empty(); }

  // Moves playback on by `seconds` of real time: the clip's position (a clip that is not
  // looping stops at its end) and the one-shots, which expire. Negative or NaN does nothing.
  void advance(double seconds);

 private:
  std::string name_;
  int index_;
  AudioBackend& backend_;
  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float pitch_ = 1.0f;
  float volume_ = 1.0f;
  State state_ = State::Stopped;
  double position_ = 0.0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
