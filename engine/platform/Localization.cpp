/*
 * Loads the language list and one text table per language, picks the starting language, and
 * answers text lookups from memory. initialize() must run first: it fills the locale list and the
 * tables, and keeps the pointer to the store that select() later writes to. Everything refers to a
 * language by its index in the list, while the tables and the stored choice use its code, and
 * indexOf() turns a code into an index. Broken data is logged and skipped entry by entry, so a
 * lookup still ends in some text, at worst the key.
 */
#include "engine/platform/Localization.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {
namespace {

using json = nlohmann::json;
constexpr const char* kArea = "locale";

// Changes ASCII letters only, so the result doesn't depend on the process's C locale.
std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Codes name files, so they must stay plain: letters, digits, '-' and '_'.
bool isPlainCode(const std::string& code) {
  // With no '/' or '.' allowed, code + ".json" stays inside the locales folder.
  return !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

// A JSON file with comments allowed; discarded (and logged) when missing or malformed.
json readJson(const std::filesystem::path& file) {
  std::string problem;
  const std::optional<std::string> text = readWholeFile(file, &problem);
  if (!text) {
    log::error(kArea, file.string() + " " + problem);
    return json(json::value_t::discarded);
  }
  // The arguments after the text mean no callback, no exceptions (a syntax error gives a discarded
  // value), and comments skipped.
  json doc = json::parse(*text, nullptr, false, true);
  if (doc.is_discarded()) log::error(kArea, file.string() + " is not valid JSON");
  return doc;
}

}  // namespace

// Appends to locales_, which the caller has to clear first. Bad entries are dropped one at a time,
// and false means that none was usable.
bool Localization::loadList(const std::filesystem::path& file) {
  const json doc = readJson(file);
  if (doc.is_discarded()) return false;
  const auto list = doc.is_object() ? doc.find("locales") : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    log::error(kArea, file.string() + ": expected an object with a \"locales\" array");
    return false;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    const std::string where = file.string() + ": locales[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string() ||
        !entry.contains("name") || !entry["name"].is_string()) {
      log::error(kArea, where + " needs a string \"code\" and \"name\"");
      continue;
    }
    Locale locale{entry["code"].get<std::string>(), entry["name"].get<std::string>()};
    // indexOf() sees only the entries accepted so far, so the first of two equal codes wins. The
    // comparison is case-sensitive.
    if (!isPlainCode(locale.code) || indexOf(locale.code) >= 0) {
      log::error(kArea, where + ": code '" + locale.code + "' is not a plain, unique code");
      continue;
    }
    locales_.push_back(std::move(locale));
  }
  if (locales_.empty()) {
    log::error(kArea, file.string() + " lists no usable locale");
    return false;
  }
  return true;
}

bool Localization::initialize(const std::filesystem::path& contentDir, KeyValueStore& store,
                              const std::string& systemLocale) {
  locales_.clear();
  tables_.clear();
  store_ = &store;
  const std::filesystem::path folder = contentDir / "locales";
  const bool listOk = loadList(folder / "locales.json");
  if (!listOk) locales_ = {Locale{kFallbackCode, "English"}};

  for (const Locale& locale : locales_) {
    // The table is created before its file is read, so a language with a bad file stays selectable
    // with an empty table, and text() falls through to English.
    Table& table = tables_[locale.code];
    const std::filesystem::path file = folder / (locale.code + ".json");
    const json doc = readJson(file);
    if (doc.is_discarded()) continue;
    if (!doc.is_object()) {
      log::error(kArea, file.string() + ": expected an object of key → text");
      continue;
    }
    for (const auto& [key, value] : doc.items()) {
      if (value.is_string()) {
        table.emplace(key, value.get<std::string>());
      } else {
        log::error(kArea, file.string() + ": text of '" + key + "' is not a string");
      }
    }
  }

  // Each step runs only if the one before found nothing: a stored code that has left the list
  // gives -1 and the system's language is tried. If English isn't listed either, index 0 is used,
  // which exists because the list is never empty here.
  int index = indexOf(store.getString(kStoreKey));
  if (index < 0) index = indexOf(codeForSystemLocale(systemLocale));
  if (index < 0) index = indexOf(kFallbackCode);
  selected_ = index < 0 ? 0 : index;
  initialized_ = true;
  return listOk;
}

std::string Localization::selectedCode() const {
  return selected_ >= 0 && selected_ < static_cast<int>(locales_.size()) ? locales_[selected_].code : "";
}

void Localization::select(int index) {
  if (index < 0 || index >= static_cast<int>(locales_.size())) {
    log::error(kArea, "no locale at index " + std::to_string(index));
    return;
  }
  if (index == selected_) return;
  selected_ = index;
  // Selection and store are both updated before the listeners run, so a listener that calls text()
  // already gets the new language.
  if (store_) store_->setString(kStoreKey, locales_[index].code);
  // A copy, so that a listener may add or remove listeners while being called.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) {
    if (listener) listener(index);
  }
}

std::string Localization::text(const std::string& key) const {
  for (const std::string& code : {selectedCode(), std::string(kFallbackCode)}) {
    const auto table = tables_.find(code);
    if (table == tables_.end()) continue;
    const auto found = table->second.find(key);
    if (found != table->second.end()) return found->second;
  }
  return key;
}

int Localization::onChanged(Listener listener) {
  listeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void Localization::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

int Localization::indexOf(const std::string& code) const {
  for (size_t i = 0; i < locales_.size(); ++i) {
    if (locales_[i].code == code) return static_cast<int>(i);
  }
  return -1;
}

std::string Localization::systemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "";
}

std::string Localization::codeForSystemLocale(const std::string& posixLocale) {
  // "ll_CC.charset@modifier"; some systems write "ll-CC" or "zh-Hant-TW" instead.
  const std::string text = lower(posixLocale.substr(0, posixLocale.find_first_of(".@")));
  std::vector<std::string> parts;
  // The <= makes empty input yield one empty part, which keeps parts.front() valid. "ko_kr" gives
  // "ko" (start 0, end 2) and "kr" (start 3, end 5), then start 6 ends the loop.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find_first_of("_-", start), text.size());
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const std::string& language = parts.front();
  if (language.empty() || language == "c" || language == "posix") return kFallbackCode;
  if (language != "zh") return language;
  // Chinese: the script decides when given, else the region (Taiwan, Hong Kong, Macau write
  // traditional characters).
  auto has = [&parts](const char* part) { return std::find(parts.begin(), parts.end(), part) != parts.end(); };
  // Script is tested before region: "zh_Hans_HK" gives "cn" despite the "hk", while "zh-Hant-TW"
  // and "zh_HK" give "tw". A bare "zh" ends as "cn".
  if (has("hans")) return "cn";
  return has("hant") || has("tw") || has("hk") || has("mo") ? "tw" : "cn";
}

}  // namespace engine
