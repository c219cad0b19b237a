#include "engine/audio/AudioSystem.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioLength.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {
constexpr const char* kArea = "audio";
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  // Silence first, while the backend is still there to hear it.
  for (auto& channel : channels_) channel->stop();
  channels_.clear();
}

AudioChannel& AudioSystem::addChannel(const std::string& name) {
  if (AudioChannel* existing = channel(name)) return *existing;
  const int index = static_cast<int>(channels_.size());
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
  const std::optional<std::string> text = readWholeFile(file);
  if (!text) {
    log::error(kArea, "cannot read clip table " + file.string());
    return false;
  }
  const nlohmann::json table = nlohmann::json::parse(*text, nullptr, false, true);
  if (!table.is_object()) {
    log::error(kArea, file.string() + ": expected a JSON object of clip name → file");
    return false;
  }
  const std::filesystem::path folder = file.parent_path();
  for (const auto& [name, value] : table.items()) {
    if (!value.is_string()) {
      log::error(kArea, file.string() + ": file of clip '" + name + "' is not a string");
      continue;
    }
    const std::filesystem::path path = folder / value.get<std::string>();
    const std::optional<double> length = readAudioLength(path);
    if (!length) {
      // Keyed by the sound file: every reader of the table reports a bad file once per run.
      log::errorOnce("sound-file:" + path.string(), kArea,
                     file.string() + ": clip '" + name + "': " + path.string() +
                         " is missing or not Ogg Vorbis or WAV");
      continue;
    }
    addClip(AudioClip{name, path, *length});
  }
  return true;
}

void AudioSystem::addClip(AudioClip clip) {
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
