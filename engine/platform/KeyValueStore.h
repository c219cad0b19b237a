#pragma once
// Persistent key-value store for the player's settings (language, mute flags, ...).
//
// Values keep their type: a key written with setInt reads back only through getInt; the other
// getters return their default for it. Every change is saved at once (settings change rarely,
// and a crash must not lose one); setting a key to the value it already has writes nothing.
//
// File: JSON `{"format":1,"values":{"key":{"int":3}},"checksum":"fnv1a64:..."}`, the checksum
// taken over the compact dump of "values". A file that is unreadable, truncated, not JSON, of an
// unknown shape, larger than kMaxFileBytes or whose checksum does not match loads as an empty
// store with one warning naming the file; the next save replaces it with a good file. A folder
// that cannot be written logs an error once and the values live on in memory, so the game runs on.
//
//   engine::KeyValueStore prefs(dirs.roots().data / "prefs.json");
//   prefs.setInt("BGMMuted", 1);
//   int muted = prefs.getInt("BGMMuted", 0);
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
 public:
  // Files larger than this are refused unread.
  static constexpr uintmax_t kMaxFileBytes = 1 << 20;

  // One stored value, with its type.
  using Value = std::variant<int, float, std::string>;

  // A store that lives in memory only and never touches disk (tests, headless runs).
  KeyValueStore() = default;
  // A store backed by `file`, loaded now; a missing file is an empty store (the first run).
  explicit KeyValueStore(std::filesystem::path file);

  // Stores `value` under `key` with its type, replacing whatever the key held, and saves.
  void setInt(const std::string& key, int value);
  // As setInt; non-finite numbers cannot be stored (JSON has none): refused with an error, the
  // key keeps its value.
  void setFloat(const std::string& key, float value);
  // As setInt; text is UTF-8 (invalid bytes are saved as U+FFFD).
  void setString(const std::string& key, const std::string& value);

  // The value stored under `key`, or `fallback` when the key is missing or holds another type.
  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;

  // Every key with its value (a session's input file keeps the settings a run started with).
  const std::map<std::string, Value>& values() const { return values_; }
  // True when `key` holds a value of any type.
  bool hasKey(const std::string& key) const;
  // Removes one key (saved at once); a missing key is no change.
  void deleteKey(const std::string& key);
  // Removes every key (saved at once).
  void deleteAll();

  // Writes the file now (atomically). True when written, or when there is no file to write.
  bool save();

  // The backing file; empty for a memory-only store.
  const std::filesystem::path& file() const { return file_; }
  // False when the file existed at load but could not be used (it was replaced by defaults).
  bool loadedCleanly() const { return loadedCleanly_; }

 private:
  void load();
  void set(const std::string& key, Value value);
  void changed();

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  bool loadedCleanly_ = true;
};

}  // namespace engine
