#pragma once
// The clip table file: a JSON object of clip name → sound file, each file named relative to the
// table's folder and held inside it, as every content path is.
//
//   { "button": "button.ogg", "ingame": "music/ingame.ogg" }
//
// The audio system and the game's sound service both read it; an entry's fault is logged once per
// run (keyed by table and clip), however many scenes read the table again.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The readable clips of the table at `file`; bad entries are logged once and left out. Nothing,
// with `problem` set ("<file> …", one line), when the file cannot be read or is not an object.
std::optional<std::vector<AudioClip>> readClipTable(const std::filesystem::path& file, std::string& problem);

// The same from the table's text (the fuzzer's way in); `file` names it and places its clips.
std::optional<std::vector<AudioClip>> parseClipTable(const std::string& text, const std::filesystem::path& file,
                                                     std::string& problem);

}  // namespace engine
