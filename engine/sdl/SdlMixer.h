#pragma once
// The SDL2_mixer backend of the audio channels.
//
// Each model channel gets one mixer voice for its clip and a group of kOneShotVoices voices for
// its one-shots; when all of a group sound, a new one-shot takes over the oldest. Files are
// decoded on first play and kept. Without an audio device (or with SDL's audio failing to
// start) it logs one warning and plays nothing, like the null backend: the game runs on, mute.
//
// SDL_mixer cannot change a voice's speed, so pitch is accepted but the sound plays at normal
// speed (an error is logged once when a pitch other than 1 is asked for).
#include <SDL_mixer.h>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlMixer final : public AudioBackend {
 public:
  // One-shot voices per model channel.
  static constexpr int kOneShotVoices = 8;

  // Opens the default device at 44.1 kHz stereo.
  SdlMixer();
  ~SdlMixer() override;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  // True when a device is open and sound is heard.
  bool isOpen() const { return open_; }
  // Mixer voices of model channel `channel` that are sounding now (clip and one-shots; a
  // paused clip does not count). For tests and debugging.
  int voicesSounding(int channel) const;

  void startClip(int channel, const AudioClip& clip, bool loop) override;
  void stopClip(int channel) override;
  void pauseClip(int channel) override;
  void resumeClip(int channel) override;
  void startOneShot(int channel, const AudioClip& clip, float volumeScale) override;
  void stopOneShots(int channel) override;
  void setVolume(int channel, float volume) override;
  void setPitch(int channel, float pitch) override;

 private:
  struct Channel {
    float volume = 1.0f;
    std::vector<float> oneShotScales = std::vector<float>(kOneShotVoices, 1.0f);
  };

  // Makes voices for model channels up to `channel`; false when the mixer is not open.
  bool ensureChannel(int channel);
  // The decoded clip, loaded now if needed; null when it cannot be (logged once per file).
  Mix_Chunk* chunkFor(const AudioClip& clip);
  static int clipVoice(int channel) { return channel * (kOneShotVoices + 1); }
  static int firstOneShotVoice(int channel) { return clipVoice(channel) + 1; }

  bool open_ = false;
  std::vector<Channel> channels_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file path; null = failed to load
};

}  // namespace engine
