#include "game/services/SoundContainer.h"

#include "engine/audio/AudioLength.h"
#include "engine/core/Log.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/AtomicFile.h"

namespace game {

std::shared_ptr<const engine::AudioClip> SoundContainer::find(const std::string& name) const {
  const auto found = audios.find(name);
  return found == audios.end() ? nullptr : found->second;
}

bool SoundContainer::load(const std::filesystem::path& file, std::string& problem) {
  const std::optional<std::string> text = engine::readWholeFile(file);
  if (!text) {
    problem = "cannot read the clip table " + file.string();
    return false;
  }
  const nlohmann::json table = nlohmann::json::parse(*text, nullptr, false, true);
  if (!table.is_object()) {
    problem = file.string() + " is not a JSON object of clip name to file";
    return false;
  }
  const std::filesystem::path folder = file.parent_path();
  for (const auto& [name, value] : table.items()) {
    if (!value.is_string()) {
      engine::log::error("sound", file.string() + ": the file of clip '" + name + "' is not a text");
      continue;
    }
    const std::filesystem::path path = folder / value.get<std::string>();
    const std::optional<double> length = engine::readAudioLength(path);
    if (!length) {
      // Keyed as the audio system's report of the same file, so a run names it once.
      engine::log::errorOnce("sound-file:" + path.string(), "sound",
                             file.string() + ": clip '" + name + "': " + path.string() +
                                 " is missing or not Ogg Vorbis or WAV");
      continue;
    }
    audios[name] = std::make_shared<const engine::AudioClip>(engine::AudioClip{name, path, *length});
  }
  return true;
}

}  // namespace game

void engine::FieldCodec<game::SoundContainer>::read(game::SoundContainer& out, const nlohmann::json& j,
                                                    FieldReader& r) {
  if (!j.is_string()) r.fail("expected the content path of a clip table (\"audio/clips.json\")");
  const std::string path = j.get<std::string>();
  if (!ContentLibrary::isSafeName(path)) r.fail("'" + path + "' is not a path inside the content");
  game::SoundContainer loaded;
  loaded.source = path;
  std::string problem;
  if (!loaded.load(r.library().root() / path, problem)) r.fail(problem);
  out = std::move(loaded);
}
