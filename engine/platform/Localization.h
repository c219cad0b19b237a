#pragma once
// The localisation service: the game's languages, the one the player chose, and the texts.
//
// Data in <content>/locales/: locales.json lists the languages in menu order,
//   {"locales": [{"code": "ko", "name": "한국어"}, {"code": "en", "name": "English"}, ...]}
// and <code>.json holds each language's texts, {"app.title": "Sugar Spin", ...}. Comments are
// allowed in both. A text missing in the chosen language falls back to English, then to its key.
//
// The choice is kept in the key-value store under "locale" (as the code, so the list may be
// reordered). Until the player chooses, the system's language is used when the game has it,
// English otherwise; that first pick is not stored, so it follows the system until a choice.
//
//   engine::Localization l10n;
//   l10n.initialize(SUGAR_CONTENT_DIR, prefs, engine::Localization::systemLocale());
//   title.setText(l10n.text("app.title"));
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class KeyValueStore;

class Localization {
 public:
  // One language of the list.
  struct Locale {
    std::string code;  // "ko", "en", "cn" (simplified Chinese), "tw" (traditional Chinese), ...
    std::string name;  // its name in its own language: "한국어", "English", "简体中文", ...
  };
  // Called after the selected locale changed, with its new index.
  using Listener = std::function<void(int index)>;

  // The store key that keeps the player's choice.
  static constexpr const char* kStoreKey = "locale";
  // The language of the fallback texts.
  static constexpr const char* kFallbackCode = "en";

  // Reads the list and every string table, then selects the stored choice or the system's
  // language (`systemLocale` as in LANG, e.g. "ko_KR.UTF-8"). `store` must outlive this service.
  // A missing or broken list leaves English alone in it (logged) and returns false; either way
  // the service is initialised and usable afterwards.
  bool initialize(const std::filesystem::path& contentDir, KeyValueStore& store,
                  const std::string& systemLocale);
  // True once initialize() has run; screens that show texts wait for it.
  bool isInitialized() const { return initialized_; }

  // The languages, in menu order.
  const std::vector<Locale>& locales() const { return locales_; }
  // The index of the selected language in locales(); -1 before initialize().
  int selectedIndex() const { return selected_; }
  // The code of the selected language; empty before initialize().
  std::string selectedCode() const;
  // Selects locales()[index], stores the choice and notifies the listeners. The selected index
  // again is no change; an index out of range is logged and ignored.
  void select(int index);

  // The text for `key` in the selected language, else in English, else the key itself.
  std::string text(const std::string& key) const;

  // Adds a listener to selection changes; returns an id for removeListener. Listeners run in the
  // order added. A component that listens removes itself when it is destroyed.
  int onChanged(Listener listener);
  // Removes a listener (also from inside a notification); an unknown id is ignored.
  void removeListener(int id);

  // The system's locale from LC_ALL, LC_MESSAGES or LANG (the first that is set and not empty);
  // empty when none is.
  static std::string systemLocale();
  // The game's code for a POSIX locale: "ko_KR.UTF-8" → "ko", "zh_CN" → "cn", "zh_TW" and
  // "zh_HK" → "tw", "C" → "en". Any other language gives its lower-case language part.
  static std::string codeForSystemLocale(const std::string& posixLocale);

 private:
  using Table = std::unordered_map<std::string, std::string>;

  bool loadList(const std::filesystem::path& file);
  int indexOf(const std::string& code) const;

  std::vector<Locale> locales_;
  std::unordered_map<std::string, Table> tables_;  // by locale code
  KeyValueStore* store_ = nullptr;
  int selected_ = -1;
  bool initialized_ = false;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine
