#include "engine/platform/KeyValueStore.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

using json = nlohmann::json;
constexpr int kFormat = 1;
constexpr const char* kArea = "prefs";

// Invalid UTF-8 in a string is replaced rather than thrown on: dump() must never throw mid-frame.
std::string canonicalDump(const json& values) {
  return values.dump(-1, ' ', false, json::error_handler_t::replace);
}

// FNV-1a is enough here: it guards against truncation and stray edits, not against an attacker.
std::string checksumOf(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("fnv1a64:") + hex;
}

json toJson(const KeyValueStore::Value& value) {
  if (const int* i = std::get_if<int>(&value)) return json{{"int", *i}};
  if (const float* f = std::get_if<float>(&value)) return json{{"float", static_cast<double>(*f)}};
  return json{{"string", std::get<std::string>(value)}};
}

// One entry of "values"; nullopt when it is not one of the three typed forms.
std::optional<KeyValueStore::Value> fromJson(const json& entry) {
  if (!entry.is_object() || entry.size() != 1) return std::nullopt;
  const auto it = entry.begin();
  const std::string& type = it.key();
  const json& v = it.value();
  if (type == "int" && v.is_number_integer()) {
    const auto n = v.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return KeyValueStore::Value{static_cast<int>(n)};
  }
  if (type == "float" && v.is_number()) return KeyValueStore::Value{v.get<float>()};
  if (type == "string" && v.is_string()) return KeyValueStore::Value{v.get<std::string>()};
  return std::nullopt;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) { load(); }

void KeyValueStore::load() {
  if (file_.empty()) return;  // kept in memory only
  removeStaleTemporaries(file_);  // left by runs killed while saving
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;  // first run: nothing saved yet

  auto reject = [this](const std::string& why) {
    values_.clear();
    loadedCleanly_ = false;
    log::warning(kArea, file_.string() + ": " + why + "; starting from defaults");
  };
  // A settings file is a few hundred bytes; anything far larger is not ours, and reading it
  // whole could take the game's memory.
  std::string problem;
  const std::optional<std::string> text = readWholeFile(file_, &problem, kMaxFileBytes);
  if (!text) return reject(problem);

  const json doc = json::parse(*text, nullptr, false);
  if (doc.is_discarded()) return reject("is not valid JSON (truncated?)");
  const auto field = [&doc](const char* name) -> const json* {
    if (!doc.is_object()) return nullptr;
    auto it = doc.find(name);
    return it == doc.end() ? nullptr : &*it;
  };
  const json* format = field("format");
  const json* valuesField = field("values");
  const json* checksum = field("checksum");
  if (!format || *format != kFormat || !valuesField || !valuesField->is_object() || !checksum ||
      !checksum->is_string()) {
    return reject("is not a settings file of this version");
  }
  const json& values = *valuesField;
  if (checksum->get<std::string>() != checksumOf(canonicalDump(values))) {
    return reject("checksum does not match (damaged)");
  }
  for (const auto& [key, entry] : values.items()) {
    std::optional<Value> value = fromJson(entry);
    if (!value) return reject("value of '" + key + "' has an unknown form");
    values_.emplace(key, std::move(*value));
  }
}

bool KeyValueStore::save() {
  if (file_.empty()) return true;
  json values = json::object();
  for (const auto& [key, value] : values_) values[key] = toJson(value);
  const std::string dump = canonicalDump(values);
  json doc = {{"format", kFormat}, {"values", values}, {"checksum", checksumOf(dump)}};
  // Pretty-printed so a developer can read it; the checksum covers the values, not the layout.
  std::string problem;
  if (!writeFileAtomically(file_, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n", &problem)) {
    // Every later change fails the same way: one line says it for the run.
    log::errorOnce("prefs-save:" + file_.string(), kArea,
                   "settings not saved to " + file_.string() + " (" + problem + "); keeping them in memory");
    return false;
  }
  return true;
}

void KeyValueStore::changed() { save(); }

void KeyValueStore::set(const std::string& key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(key, std::move(value));
  changed();
}

void KeyValueStore::setInt(const std::string& key, int value) { set(key, value); }

void KeyValueStore::setFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    log::error(kArea, "refused to store a non-finite number under '" + key + "'");
    return;
  }
  set(key, value);
}

void KeyValueStore::setString(const std::string& key, const std::string& value) { set(key, value); }

int KeyValueStore::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float KeyValueStore::getFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

bool KeyValueStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void KeyValueStore::deleteKey(const std::string& key) {
  if (values_.erase(key) != 0) changed();
}

void KeyValueStore::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  changed();
}

}  // namespace engine
