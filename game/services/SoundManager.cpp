/*
 * Plays named clips on an effects channel and a music channel, and keeps their mute state and
 * level in the settings store. `Play` looks the name up in the clip table, sets up the channel and
 * reports the outcome through `record`, as the stop, pause and restart calls do. `setVolume`
 * writes the same keys that `applyStored` reads back when the service awakes, so the two must
 * agree on their meaning. Both channels are fetched through their sources at each use, and a
 * missing one turns the request into a no-op.
 */
#include "game/services/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioChannel.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

namespace game {
namespace {
constexpr const char* kEffect = "effect";
constexpr const char* kMusic = "music";

// Events carry an empty name when the channel holds no clip.
std::string clipName(const engine::AudioChannel& channel) {
  return channel.clip() ? channel.clip()->name : std::string();
}
}  // namespace

void SoundManager::awake() {
  Singleton::awake();
  // A copy that removes itself must not touch the channels the running service owns.
  if (!isInstance()) return;
  // Runs after the base hook, since only then is it settled whether this object is the running
  // service.
  applyStored(kEffectMutedKey, kEffectVolumeKey, effectMuted, effectChannel());
  applyStored(kBGMMutedKey, kBGMVolumeKey, bgmMuted, musicChannel());
}

void SoundManager::applyStored(const char* mutedKey, const char* volumeKey, Ref<bool>& flag,
                               engine::AudioChannel* channel) {
  const auto* store = world().service<engine::KeyValueStore>();
  const bool muted = store && store->getInt(mutedKey, 0) == 1;
  // The flags are static and outlive a single service, so false is written too, which clears a
  // value left from before.
  flag.Value(muted);
  if (!channel) return;
  // A mute ends here without reading the level. `setVolume` stores 0 for a muted channel, so there
  // is no earlier level to bring back.
  if (muted) {
    channel->setVolume(0.0f);
    return;
  }
  // A stored level outside (0, 1] is not one this service wrote; the scene's volume stands.
  const float level = store ? store->getFloat(volumeKey, -1.0f) : -1.0f;
  if (level > 0.0f && level <= 1.0f) channel->setVolume(level);
}

engine::AudioChannel* SoundManager::effectChannel() const {
  return effectSource ? effectSource->channel() : nullptr;
}

engine::AudioChannel* SoundManager::musicChannel() const { return bgmSource ? bgmSource->channel() : nullptr; }

void SoundManager::Play(const std::string& clipName, bool oneShot, bool Loop, uint64_t /*delay*/,
                        std::function<void()> after, float speed) {
  // Started before the channel and the clip are looked up, so the callback still comes when
  // nothing can be played. A call without a callback leaves an earlier wait running.
  if (after) AfterPlayCo = startRoutine(afterPlay(kAfterPlaySeconds, std::move(after)));
  if (oneShot) {
    engine::AudioChannel* effects = effectChannel();
    if (!effects) return;
    effects->setPitch(speed);
    if (Loop) effects->setLoop(true);  // only ever switched on; one-shots never loop
    auto clip = soundContainer.find(clipName);
    if (!clip) {
      // The key holds the clip name and is the same for effects and music, while the event below
      // is recorded at every failed attempt.
      engine::log::errorOnce("clip:" + clipName, "audio", "no clip '" + clipName + "' in the clip table");
      record("missing", kEffect, clipName, Loop);
      return;
    }
    if (Loop) {
      effects->setClip(clip);
      effects->play();
    } else {
      effects->playOneShot(clip);
    }
    record("play", kEffect, clipName, Loop);
    return;
  }
  engine::AudioChannel* music = musicChannel();
  if (!music) return;
  music->setPitch(speed);
  music->setLoop(true);  // music always loops, whatever Loop says
  // Stopped before the lookup, so an unknown name ends in silence and not in the previous scene's
  // music.
  music->stop();
  auto clip = soundContainer.find(clipName);
  if (!clip) {
    engine::log::errorOnce("clip:" + clipName, "audio", "no clip '" + clipName + "' in the clip table");
    record("missing", kMusic, clipName, true);
    return;
  }
  music->setClip(clip);
  music->play();
  record("play", kMusic, clipName, true);
}

// Counts game time down frame by frame. With 1 s to wait and frames of 0.25 s it resumes four
// times and then calls back; a wait of 0 would call back at once. `after` is taken by value so
// that the coroutine owns it across frames.
engine::Routine SoundManager::afterPlay(float remaining, std::function<void()> after) {
  while (remaining > 0) {
    co_await engine::NextFrame{};
    remaining -= world().clock().deltaTime();
  }
  after();
  AfterPlayCo = {};  // also when it already names a later wait
}

void SoundManager::StopAfter() {
  if (!AfterPlayCo) return;
  stopRoutine(AfterPlayCo);
  // Emptied so that a second call returns early and does not stop the same routine again.
  AfterPlayCo = {};
}

void SoundManager::StopPlay() {
  if (engine::AudioChannel* music = musicChannel()) {
    music->stop();
    // Recorded whenever the channel exists, even if nothing was sounding.
    record("stop", kMusic, clipName(*music), music->loop());
  }
}

void SoundManager::PausePlay() {
  if (engine::AudioChannel* music = musicChannel()) {
    music->pause();
    record("pause", kMusic, clipName(*music), music->loop());
  }
}

void SoundManager::RestartPlay() {
  if (engine::AudioChannel* music = musicChannel()) {
    music->play();
    record("restart", kMusic, clipName(*music), music->loop());
  }
}

void SoundManager::StopEffectLoop() {
  if (engine::AudioChannel* effects = effectChannel()) {
    effects->stopClip();
    record("stop", kEffect, clipName(*effects), effects->loop());
  }
}

void SoundManager::StopEffectPlay() {
  if (engine::AudioChannel* effects = effectChannel()) {
    effects->stop();
    record("stop", kEffect, clipName(*effects), effects->loop());
  }
}

void SoundManager::SetEffectVolume(float volume) {
  setVolume(volume, kEffectMutedKey, kEffectVolumeKey, effectMuted, effectChannel());
}
void SoundManager::SetBGMVolume(float volume) {
  setVolume(volume, kBGMMutedKey, kBGMVolumeKey, bgmMuted, musicChannel());
}

void SoundManager::setVolume(float volume, const char* mutedKey, const char* volumeKey, Ref<bool>& flag,
                             engine::AudioChannel* channel) {
  // Written as a negated comparison because every comparison with a NaN is false. A volume of 0.4
  // stores mute 0 and level 0.4, and -0.2 stores mute 1 and level 0.
  const bool muted = !(volume > 0.0f);  // not a number counts as muted too
  flag.Value(muted);
  if (auto* store = world().service<engine::KeyValueStore>()) {
    store->setInt(mutedKey, muted ? 1 : 0);
    // Capped at 1, the highest level `applyStored` accepts: 1.5 is stored as 1 and so is still
    // honoured at the next start.
    store->setFloat(volumeKey, muted ? 0.0f : std::min(volume, 1.0f));
  }
  if (channel) channel->setVolume(volume);
}

void SoundManager::record(const char* op, const char* channel, const std::string& clip, bool loop) const {
  engine::EventLog::emit(world(), "sound", {{"op", op}, {"channel", channel}, {"clip", clip}, {"loop", loop}});
}

void SoundManager::describe(engine::ClassBuilder<SoundManager>& c) {
  c.field("soundContainer", &SoundManager::soundContainer)
      .field("effectSource", &SoundManager::effectSource)
      .field("bgmSource", &SoundManager::bgmSource)
      .message("StopPlay", &SoundManager::StopPlay)
      .message("PausePlay", &SoundManager::PausePlay)
      .message("RestartPlay", &SoundManager::RestartPlay)
      .message("StopEffectPlay", &SoundManager::StopEffectPlay)
      .message("SetEffectVolume", &SoundManager::SetEffectVolume)
      .message("SetBGMVolume", &SoundManager::SetBGMVolume);
}

}  // namespace game
