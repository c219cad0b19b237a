#pragma once
// An audio channel placed in a scene: a component that owns (or shares by name) one channel of
// the world's AudioSystem. Scene data sets its clip by name and its starting volume.
//
//   { "type": "AudioSource", "clip": "splash", "volume": 1, "loop": false, "playOnAwake": false }
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ClassRegistry.h"

namespace engine {

class AudioChannel;

class AudioSource : public Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  std::string clip;         // clip name in the clip table; may be empty
  float volume = 1.0f;      // starting volume
  bool loop = false;
  bool playOnAwake = false;
  std::string channelName;  // defaults to the object's path; a second source with the same
                            // name shares the channel as the first one set it up

  // --- hooks ---------------------------------------------------------------------------------
  void awake() override;

  // --- messages ------------------------------------------------------------------------------
  void Play();   // the clip from its start (or continue when paused)
  void Stop();
  void Pause();

  // --- operations ----------------------------------------------------------------------------
  // The model channel behind this source (created on first use; null without an AudioSystem).
  AudioChannel* channel();

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<AudioSource>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  AudioChannel* channel_ = nullptr;
};

}  // namespace engine
