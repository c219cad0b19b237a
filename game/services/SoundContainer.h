#pragma once
// The game's clip table: every sound the game plays, by name. Loaded from a clip table file in
// the content (`"soundContainer": "audio/clips.json"` on the sound service), which maps each
// name to its file beside the table:
//
//   { "button": "button.ogg", "ingame": "ingame.ogg" }
//
// A new container is empty. Names are compared exactly.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/data/FieldCodec.h"

namespace game {

class SoundContainer {
 public:
  using AudioClipSCDictionary = std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>>;

  AudioClipSCDictionary audios;
  std::string source;  // the content path it was loaded from; empty for a new container

  // The clip named `name`; null when the table has none.
  std::shared_ptr<const engine::AudioClip> find(const std::string& name) const;

  // Reads the table file into `audios`. An entry that is not a file name, or whose sound file
  // cannot be read, is left out (and logged), so playing it reports a missing clip. False, with `problem` set, when the
  // table itself is missing or not a JSON object of names to files.
  bool load(const std::filesystem::path& file, std::string& problem);
};

}  // namespace game

// A sound container field in scene data is the content path of its table.
template <>
struct engine::FieldCodec<game::SoundContainer> {
  static void read(game::SoundContainer& out, const nlohmann::json& j, FieldReader& r);
  static nlohmann::json write(const game::SoundContainer& c) { return c.source; }
};
