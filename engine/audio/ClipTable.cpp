/*
 * Turns the text of a clip table into clips with known lengths. readClipTable() loads the file and
 * hands its text to parseClipTable(), which checks each entry in turn. A fault in the file as a
 * whole comes back through `problem`; a fault in one entry is logged and costs that entry alone.
 */
#include "engine/audio/ClipTable.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioLength.h"
#include "engine/core/Log.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {
constexpr const char* kArea = "sound";
}

std::optional<std::vector<AudioClip>> parseClipTable(const std::string& text, const std::filesystem::path& file,
                                                     std::string& problem) {
  // With exceptions off, a syntax error yields a discarded value, which is not an object, so the
  // check below catches it too.
  const nlohmann::json table = nlohmann::json::parse(text, nullptr, false, true);
  if (!table.is_object()) {
    problem = file.string() + " is not a JSON object of clip name to file";
    return std::nullopt;
  }
  const std::filesystem::path folder = file.parent_path();
  std::vector<AudioClip> clips;
  for (const auto& [name, value] : table.items()) {
    const std::string key = "clip-table:" + file.string() + ":" + name;
    if (!value.is_string()) {
      log::errorOnce(key, kArea, file.string() + ": the file of clip '" + name + "' is not a text");
      continue;
    }
    const std::string relative = value.get<std::string>();
    // Checked before the join, because an absolute path on the right of `/` would replace the
    // folder.
    if (!ContentLibrary::isSafeName(relative)) {
      log::errorOnce(key, kArea,
                     file.string() + ": clip '" + name + "': '" + relative + "' is not a path inside the content");
      continue;
    }
    // For the table audio/clips.json, "music/ingame.ogg" becomes audio/music/ingame.ogg.
    const std::filesystem::path path = folder / relative;
    const std::optional<double> length = readAudioLength(path);
    // Tests for a missing value, not for zero: a WAV with an empty data chunk has length 0 and is
    // kept.
    if (!length) {
      // Keyed by the sound file: every reader of the table reports a bad file once per run.
      log::errorOnce("sound-file:" + path.string(), kArea,
                     file.string() + ": clip '" + name + "': " + path.string() + " is missing or not Ogg Vorbis or WAV");
      continue;
    }
    clips.push_back(AudioClip{name, path, *length});
  }
  return clips;
}

std::optional<std::vector<AudioClip>> readClipTable(const std::filesystem::path& file, std::string& problem) {
  std::string why;
  const std::optional<std::string> text = readWholeFile(file, &why);
  if (!text) {
    problem = "the clip table " + file.string() + " " + why;
    return std::nullopt;
  }
  return parseClipTable(*text, file, problem);
}

}  // namespace engine
