/*
 * Keeps the channels and the clips by name and passes real time on to the channels. Clips enter
 * through loadClipTable() or addClip() and leave as shared pointers from findClip(). All channels
 * play through the one backend, which is set even when the caller gives none.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/ClipTable.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* kArea = "audio";
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  // Silence first, while the backend is still there to hear it.
  for (auto& channel : channels_) channel->stop();
  // Each channel holds a reference to the backend, so the channels go first.
  channels_.clear();
}

AudioChannel& AudioSystem::addChannel(const std::string& name) {
  if (AudioChannel* existing = channel(name)) return *existing;
  // Channels are removed only at destruction, so the count is the next free index: the third
  // channel gets 2.
  const int index = static_cast<int>(channels_.size());
  // Each channel is allocated on its own, so references to it survive the vector's growth.
  channels_.push_back(std::make_unique<AudioChannel>(name, index, *backend_));
  return *channels_.back();
}

AudioChannel* AudioSystem::channel(const std::string& name) {
  for (auto& channel : channels_) {
    if (channel->name() == name) return channel.get();
  }
  return nullptr;
}

bool AudioSystem::loadClipTable(const std::filesystem::path& file) {
  std::string problem;
  std::optional<std::vector<AudioClip>> clips = readClipTable(file, problem);
  if (!clips) {
    log::errorOnce("clip-table:" + file.string(), kArea, problem);
    return false;
  }
  for (AudioClip& clip : *clips) addClip(std::move(clip));
  return true;
}

void AudioSystem::addClip(AudioClip clip) {
  // Copied beforehand, because the call below moves from the clip.
  std::string name = clip.name;
  // Channels that hold the old clip keep it alive until they let go.
  clips_.insert_or_assign(std::move(name), std::make_shared<const AudioClip>(std::move(clip)));
}

std::shared_ptr<const AudioClip> AudioSystem::findClip(const std::string& name) const {
  const auto found = clips_.find(name);
  return found == clips_.end() ? nullptr : found->second;
}

void AudioSystem::advance(double unscaledSeconds) {
  for (auto& channel : channels_) channel->advance(unscaledSeconds);
}

}  // namespace engine
