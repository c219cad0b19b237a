/*
 * Builds a lookup of shared clips from a table file and reads that table for scene data. The field
 * codec checks the path, has `load` fill a container and hands it over.
 */
#include "game/services/SoundContainer.h"

#include "engine/audio/ClipTable.h"
#include "engine/data/ContentLibrary.h"

namespace game {

std::shared_ptr<const engine::AudioClip> SoundContainer::find(const std::string& name) const {
  const auto found = audios.find(name);
  return found == audios.end() ? nullptr : found->second;
}

bool SoundContainer::load(const std::filesystem::path& file, std::string& problem) {
  std::optional<std::vector<engine::AudioClip>> clips = engine::readClipTable(file, problem);
  if (!clips) return false;
  for (engine::AudioClip& clip : *clips) {
    // Copied first, because the clip is moved away on the next line. A name that comes twice keeps
    // the later clip.
    std::string name = clip.name;
    audios[std::move(name)] = std::make_shared<const engine::AudioClip>(std::move(clip));
  }
  return true;
}

}  // namespace game

void engine::FieldCodec<game::SoundContainer>::read(game::SoundContainer& out, const nlohmann::json& j,
                                                    FieldReader& r) {
  if (!j.is_string()) r.fail("expected the content path of a clip table (\"audio/clips.json\")");
  const std::string path = j.get<std::string>();
  if (!ContentLibrary::isSafeName(path)) r.fail("'" + path + "' is not a path inside the content");
  // Filled aside and moved into `out` last, so `out` is untouched while the table is being read.
  game::SoundContainer loaded;
  loaded.source = path;
  std::string problem;
  if (!loaded.load(r.library().root() / path, problem)) r.fail(problem);
  out = std::move(loaded);
}
