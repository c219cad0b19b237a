#pragma once
// A sound by name: where its file is and how long it lasts.
#include <filesystem>
#include <string>

namespace engine {

struct AudioClip {
  std::string name;             // the name the game plays it by ("button", "ingame", ...)
  std::filesystem::path file;   // an Ogg Vorbis or WAV file
  double lengthSeconds = 0.0;   // at pitch 1; 0 when unknown (such a clip ends at once)
};

}  // namespace engine
