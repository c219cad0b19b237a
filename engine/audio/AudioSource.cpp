/*
 * Ties a scene component to a named channel of the world's AudioSystem. The work happens in
 * channel(), which finds or creates the channel on first use and keeps the pointer; awake() and
 * the three messages go through it, so a message that arrives before awake() still works. Without
 * an AudioSystem they do nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioChannel* AudioSource::channel() {
  if (channel_) return channel_;
  auto* audio = world().service<AudioSystem>();
  // Nothing is cached here, so a later call looks for the service again.
  if (!audio) return nullptr;
  const std::string name = channelName.empty() ? objectPath(gameObject()) : channelName;
  channel_ = audio->channel(name);
  if (channel_) return channel_;  // shared by name: it keeps the settings of its first source
  channel_ = &audio->addChannel(name);
  channel_->setVolume(volume);
  channel_->setLoop(loop);
  if (!clip.empty()) {
    // An unknown name leaves the new channel without a clip, and play() then does nothing.
    if (auto c = audio->findClip(clip))
      channel_->setClip(c);
    else
      log::errorOnce("clip:" + clip, "audio", "no clip '" + clip + "' in the clip table");
  }
  return channel_;
}

void AudioSource::awake() {
  channel();
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  if (AudioChannel* ch = channel()) ch->play();
}

void AudioSource::Stop() {
  if (AudioChannel* ch = channel()) ch->stop();
}

void AudioSource::Pause() {
  if (AudioChannel* ch = channel()) ch->pause();
}

void AudioSource::describe(ClassBuilder<AudioSource>& c) {
  c.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("channel", &AudioSource::channelName)
      .message("Play", &AudioSource::Play)
      .message("Stop", &AudioSource::Stop)
      .message("Pause", &AudioSource::Pause);
}

}  // namespace engine
