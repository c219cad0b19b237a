#pragma once
// Shares a file from the game: on the desktop, the file is handed to the desktop's default
// program for its type ({"xdg-open", file}: an image viewer, from which the player sends it on).
//
// The desktop has no share sheet taking a subject and a text; the request keeps them (and a MIME
// type) for platforms that have one, and they go nowhere here. The program is started through
// ExternalLink's one launcher, with an argument vector and never a shell, so tests and headless
// runs see what would be started. When nothing can be started (no desktop handler), the result
// says so and where the file is, so that the game can tell the player (the path is logged too).
//
//   engine::ShareResult shared = engine::shareFile({photoPath});
//   if (!shared.handed) showWhere(shared.file);
#include <filesystem>
#include <string>

namespace engine {

struct ShareRequest {
  std::filesystem::path file;  // one file, by absolute path
  std::string mimeType;        // empty: the handler decides by the file
  std::string subject;
  std::string text;
};

struct ShareResult {
  bool handed = false;         // the desktop's handler was started with the file
  std::filesystem::path file;  // the file that was to be shared (where the player finds it)
};

// Hands `request.file` to {"xdg-open", file}. Refused (not handed, logged) when the file is not
// an absolute path to an existing regular file, or its path holds control characters or is
// longer than 4096 bytes.
ShareResult shareFile(const ShareRequest& request);

}  // namespace engine
