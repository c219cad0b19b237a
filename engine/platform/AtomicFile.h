#pragma once
// Whole-file reads and crash-safe whole-file writes: a reader sees the old file or the new one,
// never half of either.
//
//   if (!engine::writeFileAtomically(dir / "prefs.json", text)) { /* logged; keep going */ }
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to `path` by way of a temporary file in the same folder: write, fsync, rename
// over the old file, fsync the folder. Creates missing parent folders. On any failure the old
// file is left as it was, the temporary file is removed, an error naming the path is logged and
// false is returned.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Reads the whole file; nullopt when it is missing or unreadable (not logged: callers know
// whether a missing file is normal).
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace engine
