#pragma once
// Whole-file reads and crash-safe whole-file writes: a reader sees the old file or the new one,
// never half of either.
//
//   if (!engine::writeFileAtomically(dir / "prefs.json", text)) { /* logged; keep going */ }
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to `path` by way of a temporary file in the same folder ("<path>.<pid>.tmp",
// made new: never through a link or a file planted there): write, fsync, rename over the old
// file, fsync the folder. Creates missing parent folders. On any failure the old file is left as
// it was, the temporary file is removed and false is returned, with why in `problem` (one line
// naming the path) when it is given, else logged as an error.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* problem = nullptr);

// Removes the temporary files of writeFileAtomically for `path` that processes killed mid-write
// left behind (those of running processes stay). Returns how many went.
int removeStaleTemporaries(const std::filesystem::path& path);

// Nothing the game reads whole is near this; anything larger is not ours, and reading it whole
// could take the game's memory.
inline constexpr std::uintmax_t kMaxReadBytes = 16u << 20;

// Reads the whole of a regular file of at most `maxBytes`; nullopt when it is missing,
// unreadable, not a regular file (a folder, a FIFO, a device such as /dev/zero: never opened
// for a blocking read) or too large. Not logged: callers know whether a missing file is normal;
// `problem`, when given, receives why ("cannot be read: …", "is not a regular file", "is larger than
// 16 MiB"), to follow the file's name.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* problem = nullptr,
                                         std::uintmax_t maxBytes = kMaxReadBytes);

}  // namespace engine
