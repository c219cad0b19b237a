#pragma once
// The silent backend: headless runs and tests, and the SDL mixer when no device opens.
#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  void startClip(int, const AudioClip&, bool) override {}
  void stopClip(int) override {}
  void pauseClip(int) override {}
  void resumeClip(int) override {}
  void startOneShot(int, const AudioClip&, float) override {}
  void stopOneShots(int) override {}
  void setVolume(int, float) override {}
  void setPitch(int, float) override {}
};

}  // namespace engine
