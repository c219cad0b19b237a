#pragma once
// The game's audio: the channels, the backend that plays them and the table of clips by name.
// The runtime owns the one instance and advances it every frame with unscaled time.
//
// Clip table: a JSON object of clip name → file, relative to the JSON file's folder (comments
// allowed): {"button": "effects/button.ogg", "ingame": "music/ingame.ogg"}. Each file's length
// is read from its headers when the table loads; an entry whose file cannot be read is left out
// (logged), so playing it reports a missing clip.
//
//   engine::AudioSystem audio(std::make_unique<engine::SdlMixer>());
//   audio.loadClipTable(contentDir / "audio" / "clips.json");
//   engine::AudioChannel& effects = audio.addChannel("effects");
//   effects.playOneShot(audio.findClip("button"));
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSystem {
 public:
  // Plays through `backend`; null means the silent backend (headless runs, tests).
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // A new channel named `name`, or the existing one of that name. The reference stays valid
  // for the life of the system.
  AudioChannel& addChannel(const std::string& name);
  // The channel named `name`; null when there is none.
  AudioChannel* channel(const std::string& name);
  // Every channel, in the order added (a channel's index is its place here).
  const std::vector<std::unique_ptr<AudioChannel>>& channels() const { return channels_; }

  // Adds the clips of the table at `file` (names already present are replaced). False when the
  // file cannot be read or is not a JSON object (logged); bad entries are logged and skipped.
  bool loadClipTable(const std::filesystem::path& file);
  // Adds or replaces one clip (tests, generated sounds).
  void addClip(AudioClip clip);
  // The clip named exactly `name`; null when there is none.
  std::shared_ptr<const AudioClip> findClip(const std::string& name) const;
  // Number of clips in the table.
  size_t clipCount() const { return clips_.size(); }

  // Moves every channel on by `unscaledSeconds` of real time.
  void advance(double unscaledSeconds);

  AudioBackend& backend() { return *backend_; }

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<std::unique_ptr<AudioChannel>> channels_;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace engine
