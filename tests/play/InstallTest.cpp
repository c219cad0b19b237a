// Installs the current build into a scratch prefix, as a player's `cmake --install` or the
// package would, and runs the installed game from somewhere else.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunSupport.h"
#include "app/ContentRoot.h"

namespace {
namespace fs = std::filesystem;

using Spawned = play::RunResult;

// Runs `args` in `cwd` with the environment minus the entries named in `drop`, plus `extra`.
Spawned spawnIn(const fs::path& cwd, const std::vector<std::string>& args, const std::vector<std::string>& drop,
                const std::vector<std::string>& extra) {
  std::vector<std::string> envStrings = play::environmentWithout(
      [&](const std::string& name) { return std::find(drop.begin(), drop.end(), name) != drop.end(); });
  envStrings.insert(envStrings.end(), extra.begin(), extra.end());
  return play::runProgram(args, envStrings, cwd);
}

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(SUGAR_BUILD_DIR) && defined(SUGAR_CMAKE_COMMAND)
    build_ = SUGAR_BUILD_DIR;
    cmake_ = SUGAR_CMAKE_COMMAND;
#endif
    if (build_.empty() || !fs::exists(build_ / "cmake_install.cmake") || !fs::exists(cmake_))
      GTEST_SKIP() << "no build tree to install from";
    work_ = play::scratchDir("install");
    prefix_ = work_ / "prefix";
    // Install rules stage into DESTDIR when it is set; this one must land in the prefix itself.
    auto r = spawnIn(work_, {cmake_.string(), "--install", build_.string(), "--prefix", prefix_.string()},
                     {"DESTDIR"}, {});
    ASSERT_EQ(r.status, 0) << r.output;
  }
  void TearDown() override {
    if (!work_.empty()) fs::remove_all(work_);
  }

  // Runs the installed game from a folder that is neither the build nor the source tree, without
  // the content override, with its user folders in the scratch area.
  Spawned runInstalled(const std::vector<std::string>& args) {
    const auto elsewhere = work_ / "elsewhere";
    fs::create_directories(elsewhere);
    std::vector<std::string> argv = {(prefix_ / "games" / "sugarspin").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return spawnIn(elsewhere, argv, {"SUGARSPIN_CONTENT"},
                   {"XDG_DATA_HOME=" + (work_ / "home/data").string(),
                    "XDG_CACHE_HOME=" + (work_ / "home/cache").string(),
                    "XDG_CONFIG_HOME=" + (work_ / "home/config").string(), "SDL_AUDIODRIVER=dummy"});
  }

  fs::path build_, cmake_, work_, prefix_;
};

TEST_F(InstallTest, PutsTheGameItsContentMenuEntryAndIconInTheirStandardPlaces) {
  // A game's binary goes where Debian keeps games (on every player's PATH).
  const auto binary = prefix_ / "games" / "sugarspin";
  ASSERT_TRUE(fs::is_regular_file(binary));
  EXPECT_NE(fs::status(binary).permissions() & fs::perms::owner_exec, fs::perms::none);

  const auto content = prefix_ / "share" / "sugarspin" / "content";
  for (const char* scene : {"Demo", "Splash", "TitleScene", "Menu1Scene", "MainGameScene"})
    EXPECT_TRUE(fs::is_regular_file(content / "scenes" / (std::string(scene) + ".json"))) << scene;
  EXPECT_TRUE(fs::is_regular_file(content / "audio" / "clips.json"));
  EXPECT_TRUE(fs::is_directory(content / "sprites"));
  for (auto& entry : fs::recursive_directory_iterator(content))
    EXPECT_NE(entry.path().extension(), ".py") << "a content tool was installed: " << entry.path();

  const auto desktop = readText(prefix_ / "share" / "applications" / "sugarspin.desktop");
  EXPECT_EQ(desktop.rfind("[Desktop Entry]\n", 0), 0u) << desktop;
  for (const char* line : {"\nType=Application\n", "\nName=Sugar Spin\n", "\nExec=sugarspin\n", "\nIcon=sugarspin\n",
                           "\nCategories=Game;\n"})
    EXPECT_NE(desktop.find(line), std::string::npos) << line;

  // The software centre's entry carries this build's version; the package's copyright and
  // changelog sit in its documentation folder.
  const auto metainfo = readText(prefix_ / "share" / "metainfo" / "example.puffcloud.SugarSpin.metainfo.xml");
  EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">sugarspin.desktop</launchable>"), std::string::npos);
  EXPECT_NE(metainfo.find("<release version=\"" SUGAR_VERSION "\""), std::string::npos) << metainfo;
  EXPECT_TRUE(fs::is_regular_file(prefix_ / "share" / "doc" / "sugarspin" / "copyright"));
  EXPECT_TRUE(fs::is_regular_file(prefix_ / "share" / "doc" / "sugarspin" / "changelog.gz"));
  EXPECT_TRUE(fs::is_regular_file(prefix_ / "share" / "man" / "man6" / "sugarspin.6.gz"));

  const auto svg = readText(prefix_ / "share" / "icons" / "hicolor" / "scalable" / "apps" / "sugarspin.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // PNG renders exist when the build could make them; each has the size of its folder.
  for (int size : {64, 128, 256}) {
    const auto png = prefix_ / "share" / "icons" / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) /
                     "apps" / "sugarspin.png";
    if (fs::exists(png)) {
      EXPECT_EQ(play::pngSize(png), std::make_pair(size, size)) << png;
    }
  }
}

TEST_F(InstallTest, InstalledGameRunsFromAnotherFolder) {
  auto r = runInstalled({"--headless", "--scene", "Demo", "--seconds", "1"});
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(InstallTest, InstalledGameReadsTheInstalledContent) {
  // A scene that exists nowhere makes the game name the content folder it looked in.
  auto r = runInstalled({"--headless", "--scene", "NoSuchSceneAnywhere", "--seconds", "1"});
  EXPECT_NE(r.status, 0) << r.output;
  const auto installed = fs::canonical(prefix_ / "share" / "sugarspin" / "content");
  EXPECT_NE(r.output.find(installed.string()), std::string::npos) << r.output;
}

TEST(ContentRootTest, InstalledContentIsFoundBesideTheExecutablesFolder) {
  const auto dir = play::scratchDir("layout");
  EXPECT_TRUE(app::installedContentRoot(dir / "bin" / "sugarspin").empty()) << "nothing installed yet";
  fs::create_directories(dir / "share" / "sugarspin" / "content" / "scenes");
  fs::create_directories(dir / "bin");
  EXPECT_EQ(app::installedContentRoot(dir / "bin" / "sugarspin"),
            fs::canonical(dir / "share" / "sugarspin" / "content"));
  EXPECT_TRUE(app::installedContentRoot({}).empty());
  fs::remove_all(dir);
}

TEST(ContentRootTest, TheEnvironmentComesFirst) {
  const char* before = std::getenv("SUGARSPIN_CONTENT");
  const std::string saved = before ? before : "";
  ::setenv("SUGARSPIN_CONTENT", "/somewhere/else/content", 1);
  EXPECT_EQ(app::contentRoot(), fs::path("/somewhere/else/content"));
  ::unsetenv("SUGARSPIN_CONTENT");
  // The test binary is not installed, so the source tree's content is what remains.
  EXPECT_EQ(app::contentRoot(), fs::path(SUGAR_CONTENT_DIR));
  if (before) ::setenv("SUGARSPIN_CONTENT", saved.c_str(), 1);
}

}  // namespace
