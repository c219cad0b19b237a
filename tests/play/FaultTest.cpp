// What the game does when the world around it goes wrong: broken content, folders it cannot
// write, no sound device, frames of several seconds, a window minimised to nothing and a damaged
// settings file. Each fault has one outcome: the game stops with one line naming the file, or it
// runs on and says once what is missing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "RunSupport.h"
#include "app/Autoplayer.h"
#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/UISystem.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int linesNaming(const std::string& output, const std::string& what) {
  int n = 0;
  for (const std::string& line : linesOf(output)) n += line.find(what) != std::string::npos ? 1 : 0;
  return n;
}

bool hasEmptyLine(const std::string& output) {
  for (const std::string& line : linesOf(output))
    if (line.find_first_not_of(" \t\r") == std::string::npos) return true;
  return false;
}

bool hasEvent(const std::vector<nlohmann::json>& events, const std::string& kind, const nlohmann::json& fields) {
  for (const auto& e : events) {
    if (e["ev"] != kind) continue;
    bool all = true;
    for (const auto& [k, v] : fields.items()) all = all && e.contains(k) && e[k] == v;
    if (all) return true;
  }
  return false;
}

// The result panel opening is the day's last step.
bool dayEnded(const std::vector<nlohmann::json>& events) {
  return hasEvent(events, "anim", {{"object", "ResultObject"}, {"state", "open"}});
}

// A scratch home for one run: the data, cache and config folders (and HOME, so nothing reaches
// the real pictures folder), any of which a test may point somewhere that cannot be written.
struct Home {
  fs::path root = play::scratchDir("faults");
  std::map<std::string, std::string> vars = {
      {"HOME", (root / "home").string()},           {"XDG_DATA_HOME", (root / "data").string()},
      {"XDG_CACHE_HOME", (root / "cache").string()}, {"XDG_CONFIG_HOME", (root / "config").string()},
      {"SDL_AUDIODRIVER", "dummy"},                  {"LANG", "C.UTF-8"}};

  Home() = default;
  Home(const Home&) = delete;
  Home& operator=(const Home&) = delete;
  ~Home() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  fs::path prefsFile() const { return fs::path(vars.at("XDG_DATA_HOME")) / "sugarspin" / "prefs.json"; }

  // A regular file: any folder asked for below it cannot be made, not even by root.
  fs::path blocker() const {
    const fs::path file = root / "blocker";
    if (!fs::exists(file)) play::writeFile(file, "a file where a folder should be");
    return file;
  }

  // A copy of the game's content to break.
  fs::path content() {
    const fs::path copy = root / "content";
    if (!fs::exists(copy)) fs::copy(fs::path(SUGAR_SOURCE_DIR) / "content", copy, fs::copy_options::recursive);
    vars["SUGARSPIN_CONTENT"] = copy.string();
    return copy;
  }

  // Runs sugarspin with this home's variables in place of the test's own. Runs that draw keep
  // the system's OpenGL driver, whose allocations outlive the leak check (see RunSupport).
  play::RunResult run(const std::vector<std::string>& args, bool draws = false) const {
    std::vector<std::string> env = play::environmentWithout([&](const std::string& name) {
      return vars.count(name) || name == "SUGARSPIN_CONTENT" || (draws && name == "ASAN_OPTIONS");
    });
    for (const auto& [name, value] : vars) env.push_back(name + "=" + value);
    if (draws) env.push_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<std::string> argv = {SUGAR_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return play::runProgram(argv, env);
  }

  // A whole day from launch by the built-in player.
  play::RunResult playDay() const {
    return run({"--headless", "--autoplay", "--days", "1", "--events", (root / "events.jsonl").string()});
  }
  std::vector<nlohmann::json> events() const { return play::readEvents(root / "events.jsonl"); }

  fs::path script(const std::string& text) const {
    const fs::path file = root / "steps.txt";
    play::writeFile(file, text);
    return file;
  }
};

// --- broken content ----------------------------------------------------------------------------

// Besides damage: a file past the size cap (sparse, so it costs no disk), a FIFO that no one
// writes (reading it would wait for ever) and a scene nested far deeper than any stack holds.
enum class Spoil { Remove, Truncate, Garbage, Huge, Fifo, Deep };

const char* nameOf(Spoil how) {
  switch (how) {
    case Spoil::Remove: return "Missing";
    case Spoil::Truncate: return "Truncated";
    case Spoil::Garbage: return "Garbage";
    case Spoil::Huge: return "Huge";
    case Spoil::Fifo: return "Fifo";
    case Spoil::Deep: return "Deep";
  }
  return "?";
}
void PrintTo(Spoil how, std::ostream* os) { *os << nameOf(how); }

void spoil(const fs::path& file, Spoil how) {
  switch (how) {
    case Spoil::Remove:
      fs::remove(file);
      break;
    case Spoil::Truncate:
      fs::resize_file(file, fs::file_size(file) / 2);
      break;
    case Spoil::Garbage:
      std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string("\x89\x00garbage\xff\xfe", 11);
      break;
    case Spoil::Huge:
      fs::resize_file(file, (std::uintmax_t{16} << 20) + 1);
      break;
    case Spoil::Fifo:
      fs::remove(file);
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << file;
      break;
    case Spoil::Deep: {
      std::string nested = R"({"name": "Leaf"})";
      for (int i = 0; i < 20000; ++i) nested = R"({"name": "Box", "children": [)" + nested + "]}";
      std::ofstream(file, std::ios::binary | std::ios::trunc) << R"({"objects": [)" << nested << "]}";
      break;
    }
  }
}

struct ContentCase {
  const char* name;
  const char* file;  // below the content root
  Spoil how;
  bool runsOn;  // the game can go on without it
};

void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.file; }

class BrokenContent : public testing::TestWithParam<ContentCase> {};

// Scenes, templates, animations, skeletons, the clip table and the promotion links are what the
// scenes are built from: the game stops. A sound or a language is something the game can do
// without: it plays the day through, mute or in English, and names the file once.
TEST_P(BrokenContent, StopsNamingTheFileOrPlaysTheDayWithoutIt) {
  const ContentCase& c = GetParam();
  Home home;
  spoil(home.content() / c.file, c.how);
  const play::RunResult r = home.playDay();
  EXPECT_FALSE(hasEmptyLine(r.output)) << r.output;
  if (c.runsOn) {
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(dayEnded(home.events())) << r.output;
    EXPECT_EQ(linesNaming(r.output, c.file), 1) << r.output;
  } else {
    EXPECT_EQ(r.status, 1) << r.output;
    const std::vector<std::string> lines = linesOf(r.output);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("sugarspin: ", 0), 0u) << r.output;
    EXPECT_NE(lines.back().find(c.file), std::string::npos) << r.output;
    EXPECT_FALSE(dayEnded(home.events()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenContent,
    testing::Values(ContentCase{"SplashMissing", "scenes/Splash.json", Spoil::Remove, false},
                    ContentCase{"SplashTruncated", "scenes/Splash.json", Spoil::Truncate, false},
                    ContentCase{"TitleMissing", "scenes/TitleScene.json", Spoil::Remove, false},
                    ContentCase{"DayTruncated", "scenes/MainGameScene.json", Spoil::Truncate, false},
                    ContentCase{"CandyTemplateMissing", "templates/deco/Candy03.json", Spoil::Remove, false},
                    ContentCase{"PopupTemplateTruncated", "templates/frontend/PopupSet.json", Spoil::Truncate, false},
                    ContentCase{"AnimationMissing", "anims/maingame/MachineObject.json", Spoil::Remove, false},
                    ContentCase{"AnimationTruncated", "anims/maingame/Customer.json", Spoil::Truncate, false},
                    ContentCase{"SkeletonGarbage", "skeletons/customer.json", Spoil::Garbage, false},
                    ContentCase{"ClipTableTruncated", "audio/clips.json", Spoil::Truncate, false},
                    ContentCase{"PromotionLinksMissing", "settings/promotion.json", Spoil::Remove, false},
                    ContentCase{"PromotionLinksTruncated", "settings/promotion.json", Spoil::Truncate, false},
                    ContentCase{"MusicMissing", "audio/ingame.ogg", Spoil::Remove, true},
                    ContentCase{"SoundGarbage", "audio/snd08.ogg", Spoil::Garbage, true},
                    ContentCase{"EnglishTextsMissing", "locales/en.json", Spoil::Remove, true},
                    ContentCase{"LanguageListTruncated", "locales/locales.json", Spoil::Truncate, true},
                    ContentCase{"KoreanTextsGarbage", "locales/ko.json", Spoil::Garbage, true},
                    ContentCase{"SplashFifo", "scenes/Splash.json", Spoil::Fifo, false},
                    ContentCase{"DayHuge", "scenes/MainGameScene.json", Spoil::Huge, false},
                    ContentCase{"DayNestedDeep", "scenes/MainGameScene.json", Spoil::Deep, false},
                    ContentCase{"TemplateHuge", "templates/frontend/PopupSet.json", Spoil::Huge, false},
                    ContentCase{"AnimationFifo", "anims/maingame/Customer.json", Spoil::Fifo, false},
                    ContentCase{"SkeletonHuge", "skeletons/customer.json", Spoil::Huge, false},
                    ContentCase{"ClipTableFifo", "audio/clips.json", Spoil::Fifo, false},
                    ContentCase{"PromotionLinksHuge", "settings/promotion.json", Spoil::Huge, false},
                    ContentCase{"KoreanTextsHuge", "locales/ko.json", Spoil::Huge, true},
                    ContentCase{"LanguageListFifo", "locales/locales.json", Spoil::Fifo, true}),
    [](const testing::TestParamInfo<ContentCase>& param) { return std::string(param.param.name); });

// No content at all where the game is pointed: one line naming the place, before anything else.
TEST(NoContent, AMissingContentFolderStopsTheGameAtOnceNamingIt) {
  Home home;
  for (const fs::path& where : {home.root / "nowhere", home.blocker()}) {
    SCOPED_TRACE(where.string());
    home.vars["SUGARSPIN_CONTENT"] = where.string();
    const play::RunResult r = home.playDay();
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(linesOf(r.output), std::vector<std::string>{"sugarspin: no game content in " + where.string() +
                                                          " (no folder scenes/ there)"});
  }
}

class BrokenPicture : public testing::TestWithParam<Spoil> {};

// A picture that is missing or does not parse draws nothing; the scene is drawn and shot around
// it, and the picture is named on one line.
TEST_P(BrokenPicture, DrawsNothingAndIsNamedOnce) {
  Home home;
  const char* picture = "sprites/MainGame/machine/machine_body.svg";
  spoil(home.content() / picture, GetParam());
  const fs::path record = home.root / "record";
  const play::RunResult r =
      home.run({"--headless", "--scene", "MainGameScene", "--record", record.string(), "--seconds", "1"}, true);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(linesNaming(r.output, picture), 1) << r.output;
  EXPECT_FALSE(hasEmptyLine(r.output)) << r.output;
  EXPECT_GT(play::pngSize(record / "0001_scene_MainGameScene.png").first, 0) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Spoils, BrokenPicture, testing::Values(Spoil::Remove, Spoil::Truncate, Spoil::Garbage),
                         [](const testing::TestParamInfo<Spoil>& param) { return std::string(nameOf(param.param)); });

// --- folders that cannot be written ---------------------------------------------------------

struct FolderCase {
  const char* name;
  const char* variable;
  bool underProc;   // /proc refuses new folders to root too; otherwise below a regular file
  bool reported;    // the game writes there in a day, so it says it cannot
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.variable; }

class UnwritableFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(UnwritableFolder, TheDayPlaysThroughAndTheFolderIsNamedOnce) {
  const FolderCase& c = GetParam();
  Home home;
  const fs::path blocked = c.underProc ? fs::path("/proc/sugarspin-faults") : home.blocker() / "sub";
  home.vars[c.variable] = blocked.string();
  const play::RunResult r = home.playDay();
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(dayEnded(home.events())) << r.output;
  EXPECT_EQ(linesNaming(r.output, "cannot create folder " + blocked.string()), c.reported ? 1 : 0) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableFolder,
                         testing::Values(FolderCase{"Data", "XDG_DATA_HOME", false, true},
                                         FolderCase{"DataUnderProc", "XDG_DATA_HOME", true, true},
                                         FolderCase{"Cache", "XDG_CACHE_HOME", false, true},
                                         FolderCase{"Config", "XDG_CONFIG_HOME", false, false}),
                         [](const testing::TestParamInfo<FolderCase>& param) { return std::string(param.param.name); });

// The settings cannot be kept: a mute choice still takes effect for the run, and saying so once
// is all that happens.
TEST(UnwritableFolder, SettingsThatCannotBeSavedAreSaidSoAndTheGameGoesOn) {
  Home home;
  home.vars["XDG_DATA_HOME"] = (home.blocker() / "sub").string();
  const fs::path steps = home.script("wait 0.5\nsend SoundManager SetBGMVolume 0\nsend SoundManager SetEffectVolume 0\nwait 0.5\n");
  const play::RunResult r = home.run({"--headless", "--scene", "MainGameScene", "--script", steps.string()});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(linesNaming(r.output, "settings not saved"), 1) << r.output;
}

// The photo panel: take, save, share, close. Without a pictures folder the save is not granted
// (no photo written, nothing claimed saved); without a cache folder the photo is still shown and
// saved, but there is no file to share.
TEST(UnwritableFolder, APhotoSaveWithoutAPicturesFolderIsNotGranted) {
  struct Case {
    const char* what;
    bool picturesBlocked, cacheBlocked;
  };
  for (const Case c : {Case{"pictures", true, false}, Case{"cache", false, true}}) {
    SCOPED_TRACE(c.what);
    Home home;
    const fs::path pictures = c.picturesBlocked ? home.blocker() / "Pictures" : home.root / "Pictures";
    play::writeFile(home.root / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"" + pictures.string() + "\"\n");
    if (c.cacheBlocked) home.vars["XDG_CACHE_HOME"] = (home.blocker() / "cache").string();
    const fs::path steps = home.script(
        "wait 1\nbutton CameraButton0\nwait 0.5\nbutton CameraButton1\nwait 0.5\n"
        "button CameraButton2\nwait 0.5\nbutton CameraButton3\nwait 0.5\n");
    const play::RunResult r = home.run(
        {"--headless", "--scene", "MainGameScene", "--script", steps.string(), "--events", (home.root / "events.jsonl").string()});
    EXPECT_EQ(r.status, 0) << r.output;
    const auto events = home.events();
    EXPECT_EQ(hasEvent(events, "photo", {{"op", "save"}}), !c.picturesBlocked) << r.output;
    EXPECT_EQ(hasEvent(events, "photo", {{"op", "capture"}}), !c.cacheBlocked) << r.output;
    EXPECT_EQ(hasEvent(events, "launch", nlohmann::json::object()), !c.cacheBlocked) << r.output;
    EXPECT_EQ(linesNaming(r.output, "cannot create folder"), 1) << r.output;
    if (c.picturesBlocked) {
      EXPECT_FALSE(fs::exists(home.root / "Pictures"));
    } else {
      EXPECT_TRUE(fs::is_directory(pictures / "QiriArtScreenshots"));
    }
  }
}

// A save that cannot be made, whether the pictures folder is missing or the album's place is
// taken: the player is told in the panel, in their language, and no file manager opens.
TEST(UnwritableFolder, AFailedPhotoSaveTellsThePlayerAndOpensNothing) {
  for (const bool albumTaken : {false, true}) {
    SCOPED_TRACE(albumTaken ? "the album's place is a file" : "no pictures folder");
    Home home;
    const fs::path pictures = albumTaken ? home.root / "Pictures" : home.blocker() / "Pictures";
    if (albumTaken) play::writeFile(pictures / "QiriArtScreenshots", "a file where the album goes");
    play::writeFile(home.root / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"" + pictures.string() + "\"\n");
    const fs::path steps = home.script("wait 1\nbutton CameraButton0\nwait 0.5\nbutton CameraButton1\nwait 0.5\n"
                                       "where SaveFailedNotice\nbutton CameraButton3\nwait 0.2\nwhere Photo\n");
    const play::RunResult r = home.run(
        {"--headless", "--scene", "MainGameScene", "--script", steps.string(), "--events", (home.root / "events.jsonl").string()});
    EXPECT_EQ(r.status, 0) << r.output;
    const auto events = home.events();
    EXPECT_TRUE(hasEvent(events, "photo", {{"op", "notSaved"}})) << r.output;
    EXPECT_FALSE(hasEvent(events, "photo", {{"op", "save"}})) << r.output;
    EXPECT_FALSE(hasEvent(events, "launch", nlohmann::json::object())) << r.output;
    // Shown on screen; the close button takes it away first and leaves the photo.
    EXPECT_TRUE(hasEvent(events, "where", {{"object", "SaveFailedNotice"}, {"onScreen", true}})) << r.output;
    EXPECT_TRUE(hasEvent(events, "where", {{"object", "Photo"}})) << r.output;
  }
}

// --- a record that cannot be written ------------------------------------------------------------

// A full disk under the events file, or a screenshot that cannot be saved: the record is
// incomplete, so the run stops and fails naming what it could not write.
TEST(UnwritableRecord, ARunWhoseRecordCannotBeWrittenFailsNamingIt) {
  {
    Home home;
    const play::RunResult r = home.run({"--headless", "--scene", "Demo", "--seconds", "1", "--events", "/dev/full"});
    EXPECT_EQ(r.status, 1) << r.output;
    const auto lines = linesOf(r.output);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "sugarspin: cannot write events to /dev/full: No space left on device") << r.output;
  }
  {
    Home home;
    const fs::path record = home.root / "record";
    fs::create_directories(record / "0001_scene_Demo.png");  // a folder where the shot goes
    const play::RunResult r = home.run({"--headless", "--scene", "Demo", "--seconds", "1", "--record", record.string()}, true);
    EXPECT_EQ(r.status, 1) << r.output;
    const auto lines = linesOf(r.output);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "sugarspin: cannot write screenshot " + (record / "0001_scene_Demo.png").string()) << r.output;
  }
}

// --- a damaged settings file ------------------------------------------------------------------

struct PrefsCase {
  const char* name;
  void (*spoil)(const fs::path& file);
};

void PrintTo(const PrefsCase& c, std::ostream* os) { *os << c.name; }

class DamagedSettings : public testing::TestWithParam<PrefsCase> {};

// The damaged file is named in a warning, the game starts on defaults (the old values are gone,
// not half read) and the next change writes a good file.
TEST_P(DamagedSettings, DefaultsAreUsedAndTheNextSaveWritesAGoodFile) {
  Home home;
  const fs::path file = home.prefsFile();
  {
    engine::KeyValueStore good(file);
    good.setInt("BGMMuted", 1);
    good.setString("locale", "ja");
  }
  GetParam().spoil(file);
  const fs::path steps = home.script("wait 0.5\nsend SoundManager SetEffectVolume 0\nwait 0.5\n");
  const play::RunResult r = home.run({"--headless", "--scene", "MainGameScene", "--script", steps.string()});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(linesNaming(r.output, "[warning] prefs: " + file.string()), 1) << r.output;

  engine::KeyValueStore after(file);
  EXPECT_TRUE(after.loadedCleanly());
  EXPECT_EQ(after.getInt("EffectMuted", -1), 1);
  EXPECT_FALSE(after.hasKey("BGMMuted"));
  EXPECT_FALSE(after.hasKey("locale"));
}

INSTANTIATE_TEST_SUITE_P(
    Spoils, DamagedSettings,
    testing::Values(
        PrefsCase{"RandomBytes",
                  [](const fs::path& f) {
                    std::mt19937 random(7);
                    std::string bytes(4096, '\0');
                    for (char& b : bytes) b = static_cast<char>(random());
                    std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
                  }},
        PrefsCase{"TruncatedJson", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 5); }},
        PrefsCase{"WrongChecksum",
                  [](const fs::path& f) {
                    std::string text = engine::readWholeFile(f).value();
                    text.replace(text.find("\"ja\""), 4, "\"ko\"");
                    std::ofstream(f, std::ios::binary | std::ios::trunc) << text;
                  }},
        // A well-formed file with a good checksum, only far too large to be ours.
        PrefsCase{"Huge",
                  [](const fs::path& f) {
                    engine::KeyValueStore big(f);
                    big.setString("padding", std::string(engine::KeyValueStore::kMaxFileBytes + 1, 'x'));
                  }},
        PrefsCase{"Empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
        // Reading it would wait for a writer that never comes.
        PrefsCase{"Fifo",
                  [](const fs::path& f) {
                    fs::remove(f);
                    ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
                  }}),
    [](const testing::TestParamInfo<PrefsCase>& param) { return std::string(param.param.name); });

// A folder where the file should be can be neither read nor replaced: defaults, one warning, one
// "not saved" error, and the game plays on.
TEST(DamagedSettings, AFolderInPlaceOfTheFileLeavesTheGameOnDefaults) {
  Home home;
  fs::create_directories(home.prefsFile());
  const fs::path steps = home.script("wait 0.5\nsend SoundManager SetEffectVolume 0\nwait 0.5\n");
  const play::RunResult r = home.run({"--headless", "--scene", "MainGameScene", "--script", steps.string()});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(linesNaming(r.output, "[warning] prefs: " + home.prefsFile().string()), 1) << r.output;
  EXPECT_EQ(linesNaming(r.output, "settings not saved"), 1) << r.output;
  EXPECT_TRUE(fs::is_directory(home.prefsFile()));
}

// --- the command line's own input --------------------------------------------------------------

// A script that is a folder, an endless device, a FIFO or far too large is refused with one line
// naming it, before the game starts; so is a screen that would take gigabytes of pictures.
TEST(CommandLineInput, ScriptsThatAreNotFilesAndHugeScreensAreRefusedAtOnce) {
  Home home;
  const fs::path fifo = home.root / "steps.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const fs::path huge = home.root / "huge.txt";
  play::writeFile(huge, "wait 1\n");
  fs::resize_file(huge, (std::uintmax_t{1} << 20) + 1);
  const fs::path longWait = home.root / "long-wait.txt";
  play::writeFile(longWait, "wait 1e308\n");
  const fs::path escape = home.root / "escape.txt";
  play::writeFile(escape, "shot ../../escaped\n");
  const fs::path record = home.root / "record";
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"--script", home.root.string()}, home.root.string()},
      {{"--script", "/dev/zero"}, "/dev/zero"},
      {{"--script", fifo.string()}, fifo.string()},
      {{"--script", huge.string()}, huge.string()},
      {{"--window", "16384x16384", "--record", record.string(), "--seconds", "1"}, "16384x16384"},
      {{"--script", longWait.string()}, "86400"},
      {{"--script", escape.string()}, "../../escaped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    std::vector<std::string> args = {"--headless", "--scene", "Demo"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const play::RunResult r = home.run(args);
    EXPECT_NE(r.status, 0) << r.output;
    const std::vector<std::string> lines = linesOf(r.output);
    ASSERT_EQ(lines.size(), 1u) << r.output;
    EXPECT_EQ(lines[0].rfind("sugarspin: ", 0), 0u) << r.output;
    EXPECT_NE(lines[0].find(c.named), std::string::npos) << r.output;
  }
  EXPECT_FALSE(fs::exists(record));
  EXPECT_FALSE(fs::exists(home.root.parent_path() / "escaped.png"));
}

// --- the same fault again and again ------------------------------------------------------------

// Settings that cannot be saved, changed many times; a clip table entry that points out of the
// content, read by every scene: each is named once however often it happens.
TEST(RepeatedFaults, EachIsNamedOnceHoweverOftenItHappens) {
  Home home;
  fs::create_directories(home.prefsFile());  // a folder: every save fails
  const fs::path clips = home.content() / "audio" / "clips.json";
  std::string table = engine::readWholeFile(clips).value();
  table.insert(table.find('{') + 1, "\"escape\": \"../../../../etc/hostname\",");
  play::writeFile(clips, table);
  std::string steps = "wait 0.5\n";
  for (int i = 0; i < 40; ++i) steps += "send SoundManager SetEffectVolume " + std::to_string(i % 2) + "\n";
  steps += "load MainGameScene\nwait 0.5\nload MainGameScene\nwait 0.5\n";
  const play::RunResult r = home.run({"--headless", "--scene", "MainGameScene", "--script", home.script(steps).string()});
  EXPECT_EQ(r.status, 0) << r.output;
  std::map<std::string, int> seen;
  for (const std::string& line : linesOf(r.output)) ++seen[line];
  for (const auto& [line, times] : seen) EXPECT_EQ(times, 1) << line;
  EXPECT_EQ(linesNaming(r.output, "settings not saved"), 1) << r.output;
  EXPECT_EQ(linesNaming(r.output, "etc/hostname"), 1) << r.output;
}

// --- no sound device ---------------------------------------------------------------------------

// A window whose sound cannot start: one warning, and the day goes on with the sounds it would
// play still recorded.
TEST(NoSoundDevice, AWindowWithoutSoundPlaysOnMute) {
  Home home;
  home.vars["SDL_AUDIODRIVER"] = "sugarspin-no-such-driver";
  home.vars["SDL_VIDEODRIVER"] = "offscreen";
  const fs::path steps = home.script("wait 2.5\n");
  const play::RunResult r = home.run(
      {"--scene", "MainGameScene", "--script", steps.string(), "--events", (home.root / "events.jsonl").string()}, true);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(linesNaming(r.output, "no sound"), 1) << r.output;
  const auto events = home.events();
  EXPECT_TRUE(hasEvent(events, "sound", {{"op", "play"}, {"channel", "music"}, {"clip", "ingame"}})) << r.output;
  EXPECT_TRUE(hasEvent(events, "anim", {{"object", "Customer"}, {"state", "comein"}})) << r.output;
}

// --- no display -------------------------------------------------------------------------------

// A window asked for where there is no display: one line saying what is missing, exit 1, before
// any device is probed (no window no one sees, no sound library's noise).
TEST(NoDisplay, AWindowWithoutADisplaySaysWhatIsMissing) {
  Home home;
  std::vector<std::string> env = play::environmentWithout([&](const std::string& name) {
    return home.vars.count(name) || name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "SDL_VIDEODRIVER" ||
           name == "SDL_AUDIODRIVER";
  });
  for (const auto& [name, value] : home.vars)
    if (name != "SDL_AUDIODRIVER") env.push_back(name + "=" + value);
  const play::RunResult r = play::runProgram({SUGAR_BINARY, "--scene", "Demo"}, env);
  EXPECT_EQ(r.status, 1) << r.output;
  const std::vector<std::string> lines = linesOf(r.output);
  ASSERT_EQ(lines.size(), 1u) << r.output;
  EXPECT_EQ(lines[0].rfind("sugarspin: no display", 0), 0u) << r.output;
  EXPECT_NE(lines[0].find("DISPLAY"), std::string::npos);
  EXPECT_NE(lines[0].find("WAYLAND_DISPLAY"), std::string::npos);
}

// --- in-process sessions: long frames and a screen of no size -----------------------------------

// Points this test process's own folders at a scratch home (each test runs in its own process).
struct ProcessHome {
  explicit ProcessHome(const Home& home) {
    for (const auto& [name, value] : home.vars) ::setenv(name.c_str(), value.c_str(), 1);
  }
};

// A headless session of the day scene, its events kept in memory.
struct Session {
  Home home;
  ProcessHome pointed{home};
  app::GameSession session;
  std::string error;

  static app::Options optionsFor(const fs::path& events) {
    app::Options o;
    o.headless = true;
    o.scene = "MainGameScene";
    o.stage = 0;
    o.seed = 5;
    o.autoplay = "good";
    o.days = 1;
    o.eventsFile = events.string();
    return o;
  }
  Session() : session(optionsFor(home.root / "events.jsonl")) {
    EXPECT_TRUE(session.start(error)) << error;
  }

  std::vector<std::string> states() {
    std::vector<std::string> out;
    for (const auto& e : session.recorder()->entries())
      if (e.kind == "gameState") out.push_back(e.fields.dump());
    return out;
  }
  int count(const std::string& kind) {
    int n = 0;
    for (const auto& e : session.recorder()->entries()) n += e.kind == kind ? 1 : 0;
    return n;
  }
};

// Every object sits at a finite place of sane size, turned by a finite angle.
std::string firstRunaway(engine::World& world) {
  std::string found;
  world.forEachObject([&](engine::GameObject& o) {
    const engine::Vec3 p = o.transform.position();
    const engine::Vec2 s = o.transform.lossyScale();
    const float r = o.transform.rotation();
    const bool sane = std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < 1e4f && std::fabs(p.y) < 1e4f &&
                      std::isfinite(s.x) && std::isfinite(s.y) && std::fabs(s.x) < 1e3f && std::fabs(s.y) < 1e3f &&
                      std::isfinite(r);
    if (!sane && found.empty()) found = o.name;
    return found.empty();
  });
  return found;
}

TEST(LongFrames, AWindowStallCountsAsAQuarterSecondAtMost) {
  const struct {
    double measured, taken;
  } cases[] = {{1.0 / 60, 1.0 / 60}, {0.25, 0.25}, {5.0, 0.25}, {1e9, 0.25}, {INFINITY, 0.25},
               {0, 0},               {-3, 0},      {NAN, 0}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(app::GameSession::boundedFrameSeconds(c.measured), c.taken) << c.measured;
  }
}

// Frames of five seconds every few seconds of a day: the animations' events still fire in order
// (the day's steps all happen: four orders judged and paid, the result panel), and nothing moves
// off to infinity on the way.
TEST(LongFrames, ADayWithFiveSecondFramesPlaysThroughAndNothingFliesOff) {
  std::vector<std::string> steadyStates;
  {
    Session steady;
    app::Autoplayer player("good", 0, 1, 5);
    for (int frame = 0; frame < 60 * 600 && !steady.session.finished(); ++frame) {
      player.tick(steady.session);
      steady.session.frame(1.0 / 60);
    }
    ASSERT_EQ(player.daysPlayed(), 1);
    steadyStates = steady.states();
  }

  Session s;
  app::Autoplayer player("good", 0, 1, 5);
  int longFrames = 0;
  for (int frame = 0; frame < 60 * 600 && !s.session.finished(); ++frame) {
    player.tick(s.session);
    const bool stall = frame % 240 == 120;
    s.session.frame(stall ? 5.0 : 1.0 / 60);
    longFrames += stall ? 1 : 0;
    if (stall) {
      const std::string runaway = firstRunaway(s.session.world());
      ASSERT_EQ(runaway, "") << "after a long frame at frame " << frame;
    }
  }
  EXPECT_GT(longFrames, 5);
  EXPECT_EQ(player.daysPlayed(), 1);
  EXPECT_EQ(s.count("judged"), 4);
  EXPECT_EQ(s.count("money"), 4);
  EXPECT_EQ(s.session.failure(), "");
  // The same steps of the day in the same order, however long its frames were.
  std::vector<std::string> states = s.states();
  EXPECT_EQ(states, steadyStates);
}

// A minimised window reports a screen of 0 × 0: the game carries on (the day goes on), nothing
// divides by the empty screen, and once restored the camera and the interface are where they were.
TEST(MinimisedWindow, AScreenOfNoSizeKeepsTheLayoutFiniteAndRestoresIt) {
  Session s;
  for (int i = 0; i < 120; ++i) s.session.frame(1.0 / 60);
  auto* backend = dynamic_cast<engine::NullRenderBackend*>(s.session.world().service<engine::RenderBackend>());
  ASSERT_NE(backend, nullptr);
  engine::Camera* camera = engine::Camera::main(s.session.world());
  ASSERT_NE(camera, nullptr);
  engine::GameObject* button = s.session.world().find("CameraButton0");
  ASSERT_NE(button, nullptr);
  const float size = camera->orthographicSize;
  const auto rect = engine::UISystem::screenRect(*button);
  ASSERT_TRUE(rect.has_value());
  const size_t eventsBefore = s.session.recorder()->entries().size();

  s.session.input().setScreenSize(0, 0);
  backend->setOutputSize({0, 0});
  for (int i = 0; i < 180; ++i) {
    s.session.frame(1.0 / 60);
    ASSERT_TRUE(std::isfinite(camera->orthographicSize) && camera->orthographicSize > 0) << "frame " << i;
    const auto r = engine::UISystem::screenRect(*button);
    ASSERT_TRUE(r && std::isfinite(r->x) && std::isfinite(r->y) && std::isfinite(r->w) && std::isfinite(r->h));
    ASSERT_EQ(firstRunaway(s.session.world()), "");
  }
  EXPECT_GT(s.session.recorder()->entries().size(), eventsBefore) << "the day stood still while minimised";

  s.session.input().setScreenSize(1280, 1920);
  backend->setOutputSize({1280, 1920});
  s.session.frame(1.0 / 60);
  EXPECT_FLOAT_EQ(camera->orthographicSize, size);
  const auto restored = engine::UISystem::screenRect(*button);
  ASSERT_TRUE(restored.has_value());
  EXPECT_FLOAT_EQ(restored->x, rect->x);
  EXPECT_FLOAT_EQ(restored->y, rect->y);
  EXPECT_FLOAT_EQ(restored->w, rect->w);
  EXPECT_FLOAT_EQ(restored->h, rect->h);
}

// --- a real window under a virtual X server (where Xvfb and xdotool are installed) ---------------

// The window is hidden (unmapped), shown again, shrunk to one pixel and grown back while a day
// runs: the game carries on through it all and ends its script normally.
TEST(MinimisedWindow, UnderAVirtualXServerAHiddenAndShrunkWindowCarriesOn) {
  if (!fs::exists("/usr/bin/Xvfb") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  Home home;
  play::VirtualDisplay x = play::startVirtualDisplay(home.root / "xvfb.txt");
  ASSERT_GT(x.pid, 0);
  ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
  const std::string display = x.display;

  std::vector<std::string> env = play::environmentWithout([&](const std::string& name) {
    return home.vars.count(name) || name == "DISPLAY" || name == "SDL_VIDEODRIVER" || name == "ASAN_OPTIONS";
  });
  for (const auto& [name, value] : home.vars) env.push_back(name + "=" + value);
  env.push_back("DISPLAY=" + display);
  env.push_back("ASAN_OPTIONS=detect_leaks=0");  // a window loads the system's OpenGL driver
  // Long enough that the window's changes below come well inside it, however slowly xdotool runs.
  const fs::path steps = home.script("wait 12\nstate\n");
  const pid_t game = play::startProgram({SUGAR_BINARY, "--scene", "MainGameScene", "--script", steps.string(), "--events",
                            (home.root / "events.jsonl").string()},
                           env, home.root / "game.txt");
  ASSERT_GT(game, 0);

  auto xdotool = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "/usr/bin/xdotool");
    return play::runProgram(args, {"DISPLAY=" + display});
  };
  // A sanitizer build starting its OpenGL driver on a loaded machine takes a while to show its
  // window: wait for it generously (two minutes), as for any process.
  std::string window;
  for (int tries = 0; tries < 1200 && window.empty(); ++tries) {
    const auto found = xdotool({"search", "--name", "Sugar Spin"});
    if (found.status == 0 && !found.output.empty()) window = linesOf(found.output).front();
    if (window.empty()) ::usleep(100 * 1000);
  }
  EXPECT_FALSE(window.empty()) << "no game window";
  if (!window.empty()) {
    for (const std::vector<std::string>& step : std::vector<std::vector<std::string>>{
             {"windowunmap", window}, {"windowmap", window}, {"windowsize", window, "1", "1"}, {"windowsize", window, "400", "600"}}) {
      EXPECT_EQ(xdotool(step).status, 0) << step[0];
      ::usleep(700 * 1000);
    }
  }
  // The script lasts twelve seconds of game time; a game still running after five minutes is stuck.
  int status = 0;
  bool ended = false;
  for (int i = 0; i < 3000 && !ended; ++i) {
    ended = ::waitpid(game, &status, WNOHANG) == game;
    if (!ended) ::usleep(100 * 1000);
  }
  if (!ended) {
    ::kill(game, SIGKILL);
    ::waitpid(game, &status, 0);
  }
  EXPECT_TRUE(ended) << "the game did not end its script";
  x.stop();
  std::ifstream out(home.root / "game.txt");
  std::stringstream text;
  text << out.rdbuf();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();
  EXPECT_TRUE(hasEvent(home.events(), "state", nlohmann::json::object())) << text.str();
  EXPECT_TRUE(hasEvent(home.events(), "anim", {{"object", "Customer"}, {"state", "comein"}})) << text.str();
}

}  // namespace
