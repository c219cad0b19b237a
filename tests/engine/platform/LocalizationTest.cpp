// The localisation service: which language a first run picks, that the player's choice is kept,
// how texts fall back, and that the shipped locale files are complete.
#include "engine/platform/Localization.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

#include "LogCapture.h"
#include "ScratchDir.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/KeyValueStore.h"

namespace {

using engine::KeyValueStore;
using engine::Localization;
using testing_support::LogCapture;
using testing_support::ScratchDir;

const std::filesystem::path kContent = SUGAR_CONTENT_DIR;

// A small content folder: Korean has one text, English two, Japanese's table is missing.
void writeTestLocales(const ScratchDir& dir) {
  dir.write("locales/locales.json", R"({
    // comments are allowed
    "locales": [{"code": "ko", "name": "한국어"}, {"code": "en", "name": "English"},
                {"code": "ja", "name": "日本語"}]})");
  dir.write("locales/ko.json", R"({"greet": "안녕"})");
  dir.write("locales/en.json", R"({"greet": "Hello", "bye": "Goodbye"})");
}

TEST(Localization, MapsSystemLocalesToTheGamesCodes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ko_KR.UTF-8", "ko"}, {"KO_kr", "ko"},         {"ja_JP.eucJP", "ja"},  {"vi_VN", "vi"},
      {"th_TH.TIS-620", "th"}, {"es_MX.UTF-8", "es"}, {"en_US.UTF-8", "en"}, {"de_DE@euro", "de"},
      {"zh_CN.UTF-8", "cn"}, {"zh_SG", "cn"},         {"zh", "cn"},           {"zh_TW.UTF-8", "tw"},
      {"zh_HK.Big5-HKSCS", "tw"}, {"zh_MO", "tw"},    {"zh-Hant-TW", "tw"},   {"zh-Hant", "tw"},
      {"zh-Hans-HK", "cn"},  {"C", "en"},             {"C.UTF-8", "en"},      {"POSIX", "en"},
      {"", "en"},
  };
  for (const auto& [posix, code] : cases) {
    EXPECT_EQ(Localization::codeForSystemLocale(posix), code) << "for '" << posix << "'";
  }
}

TEST(Localization, TheSystemLocaleComesFromLcAllThenLcMessagesThenLang) {
  struct Case {
    const char *lcAll, *lcMessages, *lang, *expected;
  };
  const std::vector<Case> cases = {
      {"ja_JP", "ko_KR", "vi_VN", "ja_JP"},
      {"", "ko_KR", "vi_VN", "ko_KR"},
      {nullptr, nullptr, "vi_VN", "vi_VN"},
      {nullptr, nullptr, nullptr, ""},
  };
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved;
  for (const char* name : names) {
    const char* v = std::getenv(name);
    saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
  }
  for (const Case& c : cases) {
    const char* values[] = {c.lcAll, c.lcMessages, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) {
        setenv(names[i], values[i], 1);
      } else {
        unsetenv(names[i]);
      }
    }
    EXPECT_EQ(Localization::systemLocale(), c.expected);
  }
  for (int i = 0; i < 3; ++i) {
    if (saved[i]) {
      setenv(names[i], saved[i]->c_str(), 1);
    } else {
      unsetenv(names[i]);
    }
  }
}

TEST(Localization, AFirstRunPicksTheSystemsLanguageWhenTheGameHasIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ko_KR.UTF-8", "ko"}, {"zh_CN.UTF-8", "cn"}, {"zh_TW", "tw"}, {"zh_HK", "tw"},
      {"ja_JP.UTF-8", "ja"}, {"vi_VN", "vi"},        {"th_TH", "th"}, {"es_ES.UTF-8", "es"},
      {"de_DE.UTF-8", "en"}, {"pt_BR", "en"},        {"C", "en"},     {"", "en"},
  };
  for (const auto& [system, code] : cases) {
    SCOPED_TRACE(system);
    KeyValueStore store;
    Localization l10n;
    EXPECT_TRUE(l10n.initialize(kContent, store, system));
    EXPECT_TRUE(l10n.isInitialized());
    EXPECT_EQ(l10n.selectedCode(), code);
    EXPECT_FALSE(store.hasKey(Localization::kStoreKey));  // only the player's own choice is kept
  }
}

TEST(Localization, ThePlayersChoiceIsKeptAcrossARestartAndBeatsTheSystem) {
  ScratchDir dir;
  {
    KeyValueStore store(dir / "prefs.json");
    Localization l10n;
    l10n.initialize(kContent, store, "ko_KR.UTF-8");
    ASSERT_EQ(l10n.selectedIndex(), 0);
    l10n.select(4);
    EXPECT_EQ(l10n.selectedCode(), "th");
  }
  KeyValueStore store(dir / "prefs.json");
  EXPECT_EQ(store.getString(Localization::kStoreKey), "th");
  Localization l10n;
  l10n.initialize(kContent, store, "ko_KR.UTF-8");
  EXPECT_EQ(l10n.selectedIndex(), 4);

  // A stored code the game no longer has, or a value of the wrong type, means no choice.
  for (auto spoil : {+[](KeyValueStore& s) { s.setString(Localization::kStoreKey, "xx"); },
                     +[](KeyValueStore& s) { s.setInt(Localization::kStoreKey, 3); }}) {
    spoil(store);
    Localization again;
    again.initialize(kContent, store, "ja_JP");
    EXPECT_EQ(again.selectedCode(), "ja");
  }
}

TEST(Localization, TextsFallBackToEnglishThenToTheKey) {
  ScratchDir dir;
  writeTestLocales(dir);
  KeyValueStore store;
  LogCapture log;
  Localization l10n;
  l10n.initialize(dir.path(), store, "ko_KR");
  EXPECT_EQ(log.count(engine::log::Level::Error), 1);  // the missing Japanese table
  EXPECT_EQ(l10n.text("greet"), "안녕");
  EXPECT_EQ(l10n.text("bye"), "Goodbye");
  EXPECT_EQ(l10n.text("no.such.key"), "no.such.key");
  l10n.select(2);  // Japanese, no table at all
  EXPECT_EQ(l10n.text("greet"), "Hello");
}

TEST(Localization, ListenersHearEachRealChangeOnce) {
  ScratchDir dir;
  writeTestLocales(dir);
  KeyValueStore store;
  Localization l10n;
  l10n.initialize(dir.path(), store, "en_GB");
  std::vector<std::string> heard;
  int second = 0;
  l10n.onChanged([&](int index) { heard.push_back("a" + std::to_string(index)); });
  // This one removes itself while being called; the others still hear the change.
  second = l10n.onChanged([&](int index) {
    heard.push_back("b" + std::to_string(index));
    l10n.removeListener(second);
  });
  l10n.onChanged([&](int index) { heard.push_back("c" + std::to_string(index)); });

  LogCapture log;
  l10n.select(0);
  l10n.select(0);   // no change
  l10n.select(3);   // out of range
  l10n.select(-1);  // out of range
  l10n.select(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a0", "b0", "c0", "a2", "c2"}));
  EXPECT_EQ(l10n.selectedIndex(), 2);
  EXPECT_EQ(log.count(engine::log::Level::Error), 2);
}

TEST(Localization, WithoutALocaleListTheGameRunsInEnglishOnKeys) {
  struct Case {
    const char* what;
    const char* list;  // null: no file
  };
  for (const Case c : {Case{"missing", nullptr}, Case{"not JSON", "{\"locales\": ["},
                       Case{"no array", "{\"locales\": 3}"}, Case{"no usable entry", "{\"locales\": [{\"code\": \"../x\", \"name\": \"X\"}]}"}}) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    if (c.list) dir.write("locales/locales.json", c.list);
    KeyValueStore store;
    LogCapture log;
    Localization l10n;
    EXPECT_FALSE(l10n.initialize(dir.path(), store, "ko_KR"));
    EXPECT_TRUE(l10n.isInitialized());
    ASSERT_EQ(l10n.locales().size(), 1u);
    EXPECT_EQ(l10n.selectedCode(), "en");
    EXPECT_EQ(l10n.text("app.title"), "app.title");
    EXPECT_GE(log.count(engine::log::Level::Error), 1);
  }
}

TEST(Localization, TheShippedLocalesAreCompleteAndInMenuOrder) {
  KeyValueStore store;
  LogCapture log;
  Localization l10n;
  ASSERT_TRUE(l10n.initialize(kContent, store, "en_US"));
  EXPECT_EQ(log.lines().size(), 0u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"ko", "한국어"}, {"en", "English"},  {"es", "Español"},  {"vi", "Tiếng Việt"},
      {"th", "ไทย"},    {"cn", "简体中文"}, {"tw", "繁體中文"}, {"ja", "日本語"}};
  ASSERT_EQ(l10n.locales().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(l10n.locales()[i].code, expected[i].first);
    EXPECT_EQ(l10n.locales()[i].name, expected[i].second);
  }
  // Every language has exactly English's keys, each with a text of its own.
  const auto keysOf = [](const std::string& code) {
    const auto doc = nlohmann::json::parse(engine::readWholeFile(kContent / "locales" / (code + ".json")).value());
    std::set<std::string> keys;
    for (const auto& [key, value] : doc.items()) {
      EXPECT_TRUE(value.is_string() && !value.get<std::string>().empty()) << code << ": " << key;
      keys.insert(key);
    }
    return keys;
  };
  const std::set<std::string> english = keysOf("en");
  EXPECT_TRUE(english.count("app.title"));
  for (const auto& [code, name] : expected) EXPECT_EQ(keysOf(code), english) << code;

  l10n.select(5);
  EXPECT_EQ(l10n.text("common.yes"), "是");
  EXPECT_EQ(l10n.text("app.title"), "旋转棉花糖");
}

}  // namespace
