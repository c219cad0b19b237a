/*
 * Models one channel's clip and one-shots and passes each change on to the backend. advance()
 * moves the model through time and works out by itself when a clip or one-shot has ended, so it
 * must be called regularly with the time elapsed.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioChannel::AudioChannel(std::string name, int index, AudioBackend& backend)
    : name_(std::move(name)), index_(index), backend_(backend) {
  backend_.setVolume(index_, volume_);
  backend_.setPitch(index_, pitch_);
}

void AudioChannel::setClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves it playing where it is. A different one stops the clip
  // voice but not the one-shots.
  if (clip == clip_) return;
  if (state_ != State::Stopped) backend_.stopClip(index_);
  state_ = State::Stopped;
  position_ = 0.0;
  clip_ = std::move(clip);
}

void AudioChannel::setPitch(float pitch) {
  // NaN is replaced first, as it would never compare equal below. A pitch of 0 makes time stand
  // still in advance().
  const float value = std::isnan(pitch) ? 1.0f : std::max(pitch, 0.0f);
  if (value == pitch_) return;
  pitch_ = value;
  backend_.setPitch(index_, pitch_);
}

void AudioChannel::setVolume(float volume) {
  const float value = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (value == volume_) return;
  volume_ = value;
  backend_.setVolume(index_, volume_);
}

void AudioChannel::play() {
  if (!clip_) return;
  // Only a paused clip continues; one already playing starts over.
  if (state_ == State::Paused) {
    backend_.resumeClip(index_);
  } else {
    position_ = 0.0;
    backend_.startClip(index_, *clip_, loop_);
  }
  state_ = State::Playing;
}

void AudioChannel::pause() {
  if (state_ != State::Playing) return;
  backend_.pauseClip(index_);
  state_ = State::Paused;
}

void AudioChannel::stop() {
  stopClip();
  backend_.stopOneShots(index_);
  oneShots_.clear();
}

void AudioChannel::stopClip() {
  // Told to the backend even when the model is already quiet: stop must always mean silence.
  backend_.stopClip(index_);
  state_ = State::Stopped;
  position_ = 0.0;
}

void AudioChannel::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) return;
  const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
  backend_.startOneShot(index_, *clip, scale);
  oneShots_.push_back(OneShot{std::move(clip), scale, 0.0});
}

void AudioChannel::advance(double seconds) {
  // Written this way round so that NaN is refused along with zero and negative times.
  if (!(seconds > 0.0)) return;
  const double step = seconds * pitch_;
  if (state_ == State::Playing && clip_) {
    const double length = clip_->lengthSeconds;
    position_ += step;
    if (loop_ && length <= 0.0) {
      position_ = 0.0;  // unknown length: the mixer loops it, the model cannot place it
    } else if (position_ >= length) {
      if (loop_) {
        // Keeps the overshoot, even across several rounds: with a length of 2 s, position 2.4
        // becomes 0.4.
        position_ = std::fmod(position_, length);
      } else {
        // The mixer ends the clip by itself at the same moment.
        state_ = State::Stopped;
        position_ = 0.0;
      }
    }
  }
  // One-shots run on even while the clip is paused or stopped.
  for (OneShot& shot : oneShots_) shot.elapsed += step;
  std::erase_if(oneShots_, [](const OneShot& shot) { return shot.elapsed >= shot.clip->lengthSeconds; });
}

}  // namespace engine
