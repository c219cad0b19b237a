#pragma once
// The sound service: one effects channel and one music channel, clips by name from the clip
// table. Each scene's controller starts its own music; music keeps playing across scene changes
// until another controller replaces or stops it.
//
// Place it in the first scene's data with its table and its two channels (audio sources on
// children, which set the starting volumes):
//
//   { "name": "SoundManager",
//     "components": [ { "type": "SoundManager", "soundContainer": "audio/clips.json",
//                       "effectSource": "SoundManager/Effects", "bgmSource": "SoundManager/BGM" } ],
//     "children": [ { "name": "Effects", "components": [ { "type": "AudioSource", "channel": "effects" } ] },
//                   { "name": "BGM", "components": [ { "type": "AudioSource", "channel": "music" } ] } ] }
//
// One made on demand by `Instance()` has neither table nor channels and plays nothing.
//
// Setting a volume records in the settings store whether that channel is now silent
// ("EffectMuted", "BGMMuted": 1 or 0) and the level itself ("EffectVolume", "BGMVolume", 0 … 1);
// the service reads them when it is created, so a player finds the game as loud as it was left:
// a muted channel starts silent, another at its stored level (the scene's volume when none).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/core/Singleton.h"
#include "game/services/Ref.h"
#include "game/services/SoundContainer.h"

namespace engine {
class AudioChannel;
}

namespace game {

class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr const char* kEffectMutedKey = "EffectMuted";
  static constexpr const char* kBGMMutedKey = "BGMMuted";
  static constexpr const char* kEffectVolumeKey = "EffectVolume";
  static constexpr const char* kBGMVolumeKey = "BGMVolume";
  static constexpr float kAfterPlaySeconds = 1.0f;

  // --- scene data ----------------------------------------------------------------------------
  SoundContainer soundContainer;                  // the clip table (scene data)
  engine::Handle<engine::AudioSource> effectSource;  // effects channel (scene data)
  engine::Handle<engine::AudioSource> bgmSource;     // music channel (scene data)

  // --- run-time state ------------------------------------------------------------------------
  // True when that channel's volume was last set to 0 or less.
  inline static Ref<bool> effectMuted{false};
  inline static Ref<bool> bgmMuted{false};
  // The after-play wait started by the last Play with a callback; empty when none is pending.
  engine::RoutineId AfterPlayCo;

  // --- hooks ---------------------------------------------------------------------------------
  // Creation: the single-instance hook, then the stored settings: a channel whose mute key is 1
  // starts silent with its flag set, another at its stored level.
  void awake() override;

  // --- messages ------------------------------------------------------------------------------
  void StopPlay();        // stops the music
  void PausePlay();       // pauses the music
  void RestartPlay();     // a paused clip continues; a stopped one starts from its beginning
  void StopEffectPlay();  // stops the effects: its looping clip and every one-shot
  void SetEffectVolume(float volume);
  void SetBGMVolume(float volume);

  // --- operations ----------------------------------------------------------------------------
  // Plays a named clip. `oneShot` true is the effects channel: a one-shot over whatever sounds
  // there, or with `Loop` the channel's own looping clip from its start. `oneShot` false is the
  // music channel, which always loops and restarts even the clip already playing. `speed` is
  // the channel's pitch; `delay` has no effect. With `after`, it is called once 1 s of game
  // time has passed (not the clip's length). An unknown name is logged and plays nothing; what
  // the call had already set (pitch, loop flag, stopped music, the after-play wait) stays.
  void Play(const std::string& clipName, bool oneShot, bool Loop, uint64_t delay, std::function<void()> after,
            float speed);
  // Cancels the pending after-play callback.
  void StopAfter();
  // Stops the effects' looping clip only: a one-shot still sounding (the candy's last growth,
  // played in the same frame as the machine stops) plays out.
  void StopEffectLoop();

  engine::AudioChannel* effectChannel() const;
  engine::AudioChannel* musicChannel() const;

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<SoundManager>& c);

 private:
  // --- operations ----------------------------------------------------------------------------
  engine::Routine afterPlay(float remaining, std::function<void()> after);
  void applyStored(const char* mutedKey, const char* volumeKey, Ref<bool>& flag, engine::AudioChannel* channel);
  void setVolume(float volume, const char* mutedKey, const char* volumeKey, Ref<bool>& flag,
                 engine::AudioChannel* channel);
  void record(const char* op, const char* channel, const std::string& clip, bool loop) const;
};

}  // namespace game
